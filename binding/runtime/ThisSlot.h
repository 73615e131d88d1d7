// Direct access to a `this` that the object's class keeps in a slot.
#pragma once

#include "binding/runtime/Records.h"

// The slot that attribute lookup of `name` on the object would read (or, with
// forWrite, assign): only when the class's attribute protocol is the
// interpreter's generic one and `name` resolves to a plain object slot
// (`__slots__ = ("this",)`). Null means: go through the attribute protocol.
PyObject **ThisSlot(PyObject *object, PyObject *name, bool forWrite);
