// Conversions between Python values and native values. Argument conversions
// return a binding error code and never leave a Python error set; result
// conversions return a new reference, or null with the error set.
#pragma once

#include <Python.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

inline constexpr int kSuccess = 0;
inline constexpr int kGenericError = -1;
inline constexpr int kIOError = -2;
inline constexpr int kRuntimeError = -3;
inline constexpr int kIndexError = -4;
inline constexpr int kTypeError = -5;
inline constexpr int kDivisionByZero = -6;
inline constexpr int kOverflowError = -7;
inline constexpr int kSyntaxError = -8;
inline constexpr int kValueError = -9;
inline constexpr int kSystemError = -10;
inline constexpr int kAttributeError = -11;
inline constexpr int kMemoryError = -12;

// Marks set by AsCharPtr: whether the caller owns the buffer.
inline constexpr int NewBuffer = 512;
inline constexpr int BorrowedBuffer = 0;

// The native side takes 32-bit values, while this platform's C long is 64
// bits wide: conversions check the 32-bit ranges themselves.
namespace conversion_detail {
inline bool AsLong64(PyObject *object, long long *value) {
    int overflow = 0;
    *value = PyLong_AsLongLongAndOverflow(object, &overflow);
    if (overflow != 0)
        return false;
    if (*value == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    return true;
}
inline bool FitsInt32(long long value) { return value >= INT32_MIN && value <= INT32_MAX; }
}  // namespace conversion_detail

inline int AsInt(PyObject *object, std::int32_t *value) {
    if (!PyLong_Check(object))
        return kTypeError;
    long long wide;
    if (!conversion_detail::AsLong64(object, &wide) || !conversion_detail::FitsInt32(wide))
        return kOverflowError;
    *value = static_cast<std::int32_t>(wide);
    return kSuccess;
}

// Negative values that fit a 32-bit signed int are an overflow; anything
// else outside 0..4294967295 is the wrong kind of value.
inline int AsUnsigned(PyObject *object, std::uint32_t *value) {
    if (!PyLong_Check(object))
        return kTypeError;
    long long wide;
    if (!conversion_detail::AsLong64(object, &wide))
        return kTypeError;
    if (wide >= 0 && wide <= UINT32_MAX) {
        *value = static_cast<std::uint32_t>(wide);
        return kSuccess;
    }
    return wide < 0 && wide >= INT32_MIN ? kOverflowError : kTypeError;
}

inline int AsFloat(PyObject *object, float *value) {
    double wide;
    if (PyFloat_Check(object)) {
        wide = PyFloat_AS_DOUBLE(object);
    } else if (PyLong_Check(object)) {
        long long integer;
        if (!conversion_detail::AsLong64(object, &integer) || !conversion_detail::FitsInt32(integer))
            return kOverflowError;
        wide = static_cast<double>(integer);
    } else {
        return kTypeError;
    }
    if (std::isfinite(wide) && (wide < -FLT_MAX || wide > FLT_MAX))
        return kOverflowError;
    *value = static_cast<float>(wide);
    return kSuccess;
}

// Text becomes a new UTF-8 copy marked NewBuffer; None and a char pointer
// proxy give a borrowed address.
int AsCharPtr(PyObject *object, char **buffer, int *mark);
// The two halves of AsCharPtr, for callers that keep the copy elsewhere: the
// text's UTF-8 form (owned by the str), and the address of None or a char
// pointer proxy.
int TextAsUtf8(PyObject *object, const char **utf8, Py_ssize_t *length);
int AsBorrowedCharPtr(PyObject *object, char **buffer);
void ReleaseCharBuffer(char *buffer);

inline PyObject *FromInt(std::int32_t value) { return PyLong_FromLong(value); }
inline PyObject *FromUnsigned(std::uint32_t value) { return PyLong_FromUnsignedLong(value); }
inline PyObject *FromFloat(float value) { return PyFloat_FromDouble(value); }
inline PyObject *NoneResult() { Py_INCREF(Py_None); return Py_None; }
PyObject *FromCharPtr(const char *text);

PyObject *ExceptionForCode(int code);
