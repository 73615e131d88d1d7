// How a Python value becomes one argument slot of a call by hash. With no
// signature to go by, the value's Python type decides.
#pragma once

#include <Python.h>

#include "binding/natives/CallHold.h"
#include "host/contract/ScriptHookV.h"

namespace tolvane_module {

// Packs the value given as native argument `position` (from 1) into *slot.
// A text's UTF-8 copy and the proxy of a pointer go to the hold, which keeps
// them until the call is over. False with an exception set when the value
// cannot be passed.
bool PackArgument(PyObject *value, int position, natives::CallHold &hold, UINT64 *slot);

}  // namespace tolvane_module
