// What a call by hash gives back: the kind of result that `result=` names,
// and the Python object read from the native's result storage.
#pragma once

#include <Python.h>

#include "host/contract/ScriptHookV.h"

namespace tolvane_module {

enum class ResultKind { kVoid, kSigned, kUnsigned, kBool, kFloat, kString, kVector3, kPointer };

// The kind that the value of `result=` names: None, int, bool, float, str,
// the registered Vector3 class, or a native type name as the catalogue or
// today's names table writes it ("Hash", "Ped", "const char*", "Any *"). False
// with TypeError set for anything else.
bool ResultKindOf(PyObject *wanted, ResultKind *kind);

// A new reference, or null with the error set.
PyObject *ResultObject(ResultKind kind, const UINT64 *storage);

}  // namespace tolvane_module
