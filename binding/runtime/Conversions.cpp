// Text conversions and the mapping of binding error codes to exceptions.
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"

#include <climits>
#include <cstring>
#include <new>

// Turns Python text and char pointer proxies into native strings, and native strings and error
// codes into Python objects. AsCharPtr copies text obtained through TextAsUtf8 and hands other
// objects to AsBorrowedCharPtr; its mark tells the caller whether ReleaseCharBuffer is due. Failed
// argument conversions return a negative code, for which ExceptionForCode gives the exception
// class.
int TextAsUtf8(PyObject *object, const char **utf8, Py_ssize_t *length) {
    // Text with lone surrogates has no UTF-8 form.
    *utf8 = PyUnicode_AsUTF8AndSize(object, length);
    if (*utf8 == nullptr) {
        PyErr_Clear();
        return kTypeError;
    }
    return kSuccess;
}

int AsBorrowedCharPtr(PyObject *object, char **buffer) {
    TypeDescriptor *descriptor = CharDescriptor();
    // A null descriptor would make ConvertPointer accept a proxy of any type, so the conversion
    // stops here.
    if (descriptor == nullptr)
        return kTypeError;
    void *address = nullptr;
    if (ConvertPointer(object, &address, descriptor, 0) != 0)
        return kTypeError;
    *buffer = static_cast<char *>(address);
    return kSuccess;
}

int AsCharPtr(PyObject *object, char **buffer, int *mark) {
    if (PyUnicode_Check(object)) {
        const char *utf8 = nullptr;
        Py_ssize_t length = 0;
        if (int code = TextAsUtf8(object, &utf8, &length); code < 0)
            return code;
        char *copy = new (std::nothrow) char[length + 1];
        if (copy == nullptr)
            return kMemoryError;
        // The extra byte is the terminating null: an empty str has length 0 and still gets a
        // one-byte buffer.
        std::memcpy(copy, utf8, length + 1);
        *buffer = copy;
        *mark = NewBuffer;
        return kSuccess;
    }
    if (int code = AsBorrowedCharPtr(object, buffer); code < 0)
        return code;
    *mark = BorrowedBuffer;
    return kSuccess;
}

void ReleaseCharBuffer(char *buffer) { delete[] buffer; }

// The text stays the game's: it is copied, never freed. Bytes that are not
// UTF-8 survive as lone surrogates.
PyObject *FromCharPtr(const char *text) {
    if (text == nullptr)
        return NoneResult();
    std::size_t length = std::strlen(text);
    if (length <= INT_MAX)
        return PyUnicode_DecodeUTF8(text, static_cast<Py_ssize_t>(length), "surrogateescape");
    // Text longer than INT_MAX bytes is not decoded: the result is a char pointer proxy, and flags
    // of 0 leave it without ownership.
    TypeDescriptor *descriptor = CharDescriptor();
    if (descriptor == nullptr)
        return NoneResult();
    return NewPointerObject(const_cast<char *>(text), descriptor, 0);
}

PyObject *ExceptionForCode(int code) {
    switch (code) {
    case kIOError: return PyExc_IOError;
    case kRuntimeError: return PyExc_RuntimeError;
    case kIndexError: return PyExc_IndexError;
    case kTypeError: return PyExc_TypeError;
    case kDivisionByZero: return PyExc_ZeroDivisionError;
    case kOverflowError: return PyExc_OverflowError;
    case kSyntaxError: return PyExc_SyntaxError;
    case kValueError: return PyExc_ValueError;
    case kSystemError: return PyExc_SystemError;
    case kAttributeError: return PyExc_AttributeError;
    case kMemoryError: return PyExc_MemoryError;
    // kGenericError has no case of its own and ends here, like any unlisted code.
    default: return PyExc_RuntimeError;
    }
}
