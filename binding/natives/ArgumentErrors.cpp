#include "binding/natives/ArgumentErrors.h"

#include <cstddef>
#include <cstring>

#include "binding/natives/ParameterTypes.h"
#include "binding/runtime/Conversions.h"

namespace natives {

namespace {
constexpr int kMaxArguments = 24;
constexpr std::size_t kMaxName = 64;
}  // namespace

PyObject *RaiseArgumentCount(PyObject *args, const char *name, int count) {
    char format[kMaxArguments + 1 + kMaxName + 1];
    if (count < 0 || count > kMaxArguments || std::strlen(name) >= kMaxName) {
        PyErr_SetString(PyExc_SystemError, "bad argument format");
        return nullptr;
    }
    std::memset(format, 'O', static_cast<std::size_t>(count));
    format[count] = ':';
    std::strcpy(format + count + 1, name);
    // The parser stores nothing when the size is wrong; it gets room for the
    // largest count all the same.
    PyObject *items[kMaxArguments];
    if (PyArg_ParseTuple(args, format, &items[0], &items[1], &items[2], &items[3], &items[4],
                         &items[5], &items[6], &items[7], &items[8], &items[9], &items[10],
                         &items[11], &items[12], &items[13], &items[14], &items[15], &items[16],
                         &items[17], &items[18], &items[19], &items[20], &items[21], &items[22],
                         &items[23]))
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
    return RaiseArgumentError(code, name, position, kParameterTypeNames[types[position - 1]]);
}

}  // namespace natives
