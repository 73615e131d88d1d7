// Expands the rows of one generated shard (NATIVE_SHARD_ROWS names the file)
// into one thunk per row that fixes the row's name and hash and hands over to
// its signature's function. The method table declares them the same way
// (RowDeclarations.h).
#include "binding/natives/RowDeclarations.h"
#include "binding/natives/Signature.h"

namespace natives::rows {
using namespace native::tag;

// The module object is passed on untouched: the thunk then only loads two
// constants before it jumps.
#define NATIVE(row, name, hash, Result, ...)                                                   \
    PyObject *Native##row(PyObject *module, PyObject *args) {                                  \
        return NativeSignature<Result __VA_OPT__(, ) __VA_ARGS__>::Call(module, args, name, hash); \
    }
#include NATIVE_SHARD_ROWS
#undef NATIVE

}  // namespace natives::rows
