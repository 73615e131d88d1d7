/*
 * Turns a refused native call into a Python exception and returns null, so a binding function can
 * return the result directly. A wrong argument count is worded by Python's own parser, while a bad
 * argument's code picks the exception class. RaiseParameterError only looks up the type's name and
 * hands over to RaiseArgumentError.
 */
#include "binding/natives/ArgumentErrors.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "binding/natives/ParameterTypes.h"
#include "binding/runtime/Conversions.h"
#include "native/NativeTypes.h"

namespace natives {

namespace {

constexpr int kMaxArguments = native::kMaxParameters;
constexpr std::size_t kMaxName = 64;

// The parser stores nothing when the size is wrong; it gets room for the
// largest count all the same.
template <std::size_t... Index>
int ParseInto(PyObject *args, const char *format, PyObject *(&items)[kMaxArguments],
              std::index_sequence<Index...>) {
    return PyArg_ParseTuple(args, format, &items[Index]...);
}

}  // namespace

PyObject *RaiseArgumentCount(PyObject *args, const char *name, int count) {
    // Room for one 'O' per argument, the colon, the name and the terminator; a count of 2 and the
    // name GET_X make "OO:GET_X".
    char format[kMaxArguments + 1 + kMaxName + 1];
    if (count < 0 || count > kMaxArguments || std::strlen(name) >= kMaxName) {
        PyErr_SetString(PyExc_SystemError, "bad argument format");
        return nullptr;
    }
    std::memset(format, 'O', static_cast<std::size_t>(count));
    format[count] = ':';
    std::strcpy(format + count + 1, name);
    PyObject *items[kMaxArguments];
    // The parse is meant to fail and leave its own TypeError set. Success means the tuple did have
    // `count` items, so an exception is set here, since returning null without one is itself an
    // error.
    if (ParseInto(args, format, items, std::make_index_sequence<kMaxArguments>()))
        PyErr_Format(PyExc_SystemError, "%s: argument tuple of unexpected size", name);
    return nullptr;
}

PyObject *RaiseArgumentError(int code, const char *name, int position, const char *type) {
    if (code == kGenericError)
        code = kTypeError;
    PyErr_Format(ExceptionForCode(code), "in method '%s', argument %d of type '%s'", name, position,
                 type);
    return nullptr;
}

PyObject *RaiseParameterError(int code, const char *name, int position, const unsigned char *types) {
    // Positions count from 1, as in the message, while the signature's list starts at 0.
    return RaiseArgumentError(code, name, position, kParameterTypeNames[types[position - 1]]);
}

PyObject *RaiseNativesClosed(const char *name) {
    PyErr_Format(PyExc_RuntimeError,
                 "%s was not called: the plug-in is being unloaded and the scripts are stopping off the "
                 "script fiber, where a native could crash the game",
                 name);
    return nullptr;
}

}  // namespace natives
