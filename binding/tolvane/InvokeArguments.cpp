/*
 * Turns one Python value into the 64-bit slot that a native call takes. PackArgument tests the
 * value's type in a fixed order and hands all but bools to a helper, which writes *slot only on
 * success and otherwise leaves a Python exception set. Text and pointer arguments put an address
 * in the slot, so what stands behind it goes into the caller's CallHold, which must outlive the
 * call.
 */
#include "binding/tolvane/InvokeArguments.h"

#include <cstdint>

#include "PyRef.h"
#include "binding/natives/Arguments.h"
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Proxy.h"
#include "native/InvokeNative.h"

namespace tolvane_module {
namespace {

// Any 32-bit value, signed or unsigned: the native decides how to read it.
bool PackInteger(PyObject *value, int position, UINT64 *slot) {
    long long wide = 0;
    // The range joins those of int32 and uint32, so the cast below loses nothing but the sign: -1
    // and 4294967295 both become 0xFFFFFFFF.
    if (!conversion_detail::AsLong64(value, &wide) || wide < INT32_MIN || wide > UINT32_MAX) {
        PyErr_Format(PyExc_OverflowError,
                     "invoke() argument %d: %R does not fit the 32 bits of a native value "
                     "(-2147483648 to 4294967295)", position, value);
        return false;
    }
    *slot = native::ArgumentSlot(static_cast<std::uint32_t>(wide));
    return true;
}

bool PackFloat(PyObject *value, int position, UINT64 *slot) {
    float single = 0.0f;
    if (AsFloat(value, &single) < 0) {
        PyErr_Format(PyExc_OverflowError,
                     "invoke() argument %d: %R is beyond the range of a single-precision float",
                     position, value);
        return false;
    }
    *slot = native::ArgumentSlot(single);
    return true;
}

// The copy is the binding's own, made and released as for a char * parameter.
bool PackText(PyObject *value, int position, natives::CallHold &hold, UINT64 *slot) {
    natives::Argument<char *> text;
    if (int code = text.From(value, hold); code < 0) {
        if (code == kMemoryError)
            PyErr_NoMemory();
        else
            PyErr_Format(PyExc_TypeError, "invoke() argument %d: the text cannot be encoded as UTF-8",
                         position);
        return false;
    }
    *slot = native::ArgumentSlot(text.value);
    return true;
}

// A Vector3, a pointer cell or a pointer result: the address behind it,
// whatever its type, which the native reads or writes through.
bool PackPointer(PyObject *value, int position, natives::CallHold &hold, UINT64 *slot) {
    PyRef holder;
    void *address = nullptr;
    int code = ConvertPointer(value, &address, nullptr, 0, holder);
    // The slot still carries the address after this function returns, when holder would drop its
    // reference; Release passes that reference on to the hold instead.
    if (holder)
        hold.KeepProxy(holder.Release());
    if (code < 0) {
        PyErr_Format(PyExc_TypeError,
                     "invoke() argument %d: a %.200s cannot be passed to a native; pass an int, float, "
                     "bool, str, None, a Vector3 or a pointer cell", position, Py_TYPE(value)->tp_name);
        return false;
    }
    *slot = native::ArgumentSlot(address);
    return true;
}

}  // namespace

bool PackArgument(PyObject *value, int position, natives::CallHold &hold, UINT64 *slot) {
    // bool is a subclass of int, so this test has to come before PyLong_Check for True and False
    // to reach it.
    if (PyBool_Check(value)) {
        *slot = value == Py_True ? 1 : 0;
        return true;
    }
    if (PyLong_Check(value))
        return PackInteger(value, position, slot);
    if (PyFloat_Check(value))
        return PackFloat(value, position, slot);
    if (PyUnicode_Check(value))
        return PackText(value, position, hold, slot);
    // Whatever is left, None included, is tried as a pointer, and an unsupported type gets its
    // TypeError there.
    return PackPointer(value, position, hold, slot);
}

}  // namespace tolvane_module
