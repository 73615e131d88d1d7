// The body of a signature's binding function (Signature.h). Steps: take the
// arguments, convert them in order (the first failure raises and nothing
// runs), invoke, convert the result, then release what the arguments held.
//
// 855 signatures expand this, so each instantiates exactly one function
// besides InvokeNative: the argument types are trivial and their conversions
// are compiled once.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "binding/natives/ArgumentErrors.h"
#include "binding/natives/Arguments.h"
#include "binding/natives/CallHold.h"
#include "binding/natives/ParameterTypes.h"
#include "binding/natives/Results.h"
#include "binding/natives/Signature.h"
#include "binding/runtime/Conversions.h"
#include "native/InvokeNative.h"
#include "native/NativeGate.h"

namespace natives {

// The converted arguments of one call, one base per position.
template <std::size_t I, class Tag>
struct ArgumentAt {
    Argument<typename Tag::Type> argument;
};

template <class Indices, class... Tags>
struct ArgumentList;

template <std::size_t... I, class... Tags>
struct ArgumentList<std::index_sequence<I...>, Tags...> : ArgumentAt<I, Tags>... {};

// The parameter types of a signature, as indices into the table of names, so
// that the error exit is shared by all positions and needs no relocations.
template <class... Tags>
inline constexpr unsigned char kParameterTypes[sizeof...(Tags) + 1] = {ParameterTypeIndex<Tags>...};

template <class Result, std::size_t... I, class... Tags>
PyObject *Signature<Result, std::index_sequence<I...>, Tags...>::Call(PyObject *, PyObject *args,
                                                                       const char *name,
                                                                       std::uint64_t hash) {
    constexpr Py_ssize_t count = sizeof...(Tags);
    if (PyTuple_GET_SIZE(args) != count) [[unlikely]]
        return RaiseArgumentCount(args, name, static_cast<int>(count));
    [[maybe_unused]] std::conditional_t<(kNeedsHold<typename Tags::Type> || ...), CallHold, NoHold> hold;
    [[maybe_unused]] ArgumentList<std::index_sequence<I...>, Tags...> list;
    [[maybe_unused]] int code = 0;
    [[maybe_unused]] int position = 0;
    if (!native::NativesOpen()) [[unlikely]]
        return RaiseNativesClosed(name);
    if (!(((position = static_cast<int>(I) + 1),
           (code = Take(static_cast<ArgumentAt<I, Tags> &>(list).argument,
                        PyTuple_GET_ITEM(args, I), hold)) >= 0) &&
          ...)) [[unlikely]]
        return RaiseParameterError(code, name, position, kParameterTypes<Tags...>);
    using Value = typename Result::Type;
    if constexpr (std::is_void_v<Value>) {
        native::InvokeNative<void>(hash, static_cast<ArgumentAt<I, Tags> &>(list).argument.value...);
        return NoneResult();
    } else {
        return ResultObject(native::InvokeNative<Value>(
            hash, static_cast<ArgumentAt<I, Tags> &>(list).argument.value...));
    }
}

}  // namespace natives
