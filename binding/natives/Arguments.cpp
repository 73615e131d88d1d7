/*
 * Converts one Python object into the C++ value of one parameter. Numbers go straight through the
 * runtime's converters. A str is copied into the call's hold, and a pointer is looked up by type
 * descriptor while the hold keeps the proxy it came from, so both stay usable only as long as that
 * hold.
 */
#include "binding/natives/Arguments.h"

#include "PyRef.h"
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "native/Vector3.h"

namespace natives {

int Argument<std::int32_t>::From(PyObject *object) {
    return AsInt(object, &value);
}

int Argument<std::uint32_t>::From(PyObject *object) {
    return AsUnsigned(object, &value);
}

int Argument<float>::From(PyObject *object) {
    return AsFloat(object, &value);
}

int Argument<char *>::From(PyObject *object, CallHold &hold) {
    // Only a str is copied; any other object, None included, takes the borrowed conversion, which
    // leaves nothing in the hold.
    if (!PyUnicode_Check(object))
        return AsBorrowedCharPtr(object, &value);
    const char *utf8 = nullptr;
    Py_ssize_t length = 0;
    // Compact ASCII text is its own UTF-8 form: the common case needs no
    // call into the interpreter.
    if (PyUnicode_IS_COMPACT_ASCII(object)) {
        utf8 = static_cast<const char *>(PyUnicode_DATA(object));
        length = PyUnicode_GET_LENGTH(object);
    } else if (int code = TextAsUtf8(object, &utf8, &length); code < 0) {
        return code;
    }
    // The length leaves out the NUL that the copy adds: "abc" has length 3 and takes 4 bytes.
    value = hold.CopyText(utf8, static_cast<std::size_t>(length));
    return value != nullptr ? kSuccess : kMemoryError;
}

namespace {

template <class T>
constexpr int kPointeeSlot = -1;
template <>
constexpr int kPointeeSlot<std::int32_t> = kIntSlot;
template <>
constexpr int kPointeeSlot<std::uint32_t> = kUnsignedLongSlot;
template <>
constexpr int kPointeeSlot<float> = kFloatSlot;
template <>
constexpr int kPointeeSlot<native::Vector3> = kVector3Slot;

}  // namespace

template <class T>
int Argument<T *>::From(PyObject *object, CallHold &hold) {
    // A pointee type without a slot above keeps -1 and stops the build here.
    static_assert(kPointeeSlot<T> >= 0);
    PyRef holder;
    void *address = nullptr;
    int code = ConvertPointer(object, &address, SlotDescriptor(kPointeeSlot<T>), 0, holder);
    // Kept even when the conversion failed; the hold takes over the reference and drops it later.
    if (holder)
        hold.KeepProxy(holder.Release());
    if (code >= 0)
        value = static_cast<T *>(address);
    return code;
}

template struct Argument<std::int32_t *>;
template struct Argument<std::uint32_t *>;
template struct Argument<float *>;
template struct Argument<native::Vector3 *>;

}  // namespace natives
