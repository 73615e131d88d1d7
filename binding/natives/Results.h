// How a native's result becomes a Python object, by the result's C++ type.
#pragma once

#include <Python.h>

#include <cstdint>

#include "binding/natives/Vector3Records.h"
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "native/NativeTypes.h"

namespace natives {

inline PyObject *ResultObject(std::int32_t value) { return FromInt(value); }
inline PyObject *ResultObject(std::uint32_t value) { return FromUnsigned(value); }
inline PyObject *ResultObject(float value) { return FromFloat(value); }
// The game owns the text; it is copied into a str at once.
inline PyObject *ResultObject(char *text) { return FromCharPtr(text); }
inline PyObject *ResultObject(const native::Vector3 &value) { return Vector3Result(value); }
// An address that the game owns: a proxy that never frees it, None for null.
inline PyObject *ResultObject(native::Any *address) {
    return NewPointerObject(address, SlotDescriptor(kUnsignedLongSlot), 0);
}

}  // namespace natives
