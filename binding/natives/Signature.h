// The binding function of one signature (result class and parameter tags):
// all rows with the same signature share it, and each row's thunk supplies
// its own name and hash. Declared here for the thunks; CallNative.h defines
// it, and the signature shards instantiate each signature once.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "native/NativeTypes.h"

namespace natives {

template <class Result, class Indices, class... Tags>
struct Signature;

template <class Result, std::size_t... I, class... Tags>
struct Signature<Result, std::index_sequence<I...>, Tags...> {
    static PyObject *Call(PyObject *self, PyObject *args, const char *name, std::uint64_t hash);
};

template <class Result, class... Tags>
using NativeSignature = Signature<Result, std::index_sequence_for<Tags...>, Tags...>;

}  // namespace natives
