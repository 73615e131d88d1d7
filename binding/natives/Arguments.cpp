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
    char *text = nullptr;
    int mark = BorrowedBuffer;
    int code = AsCharPtr(object, &text, &mark);
    if (code < 0)
        return code;
    if (mark == NewBuffer)
        hold.KeepText(text);
    value = text;
    return code;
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
    static_assert(kPointeeSlot<T> >= 0);
    PyRef holder;
    void *address = nullptr;
    int code = ConvertPointer(object, &address, SlotDescriptor(kPointeeSlot<T>), 0, holder);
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
