// The Vector3 records that Python owns: made here for new_Vector3 and for
// native results, destroyed only by delete_Vector3 (the registered class's
// destroy function), so allocation and release stay in one place.
#pragma once

#include <Python.h>

#include "native/Vector3.h"

namespace natives {

// A new record holding a copy of the value, or null when memory ran out.
native::Vector3 *NewVector3Record(const native::Vector3 &value);
void DestroyVector3Record(native::Vector3 *record);

// A Vector3 result: a new owning object for a copy of the value, an instance
// of the registered class when there is one.
PyObject *Vector3Result(const native::Vector3 &value);

}  // namespace natives
