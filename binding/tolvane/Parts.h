// The parts of _tolvane. Each adds its functions or types to the module in
// every interpreter that imports it: 0 on success, -1 with an exception set.
// A new part is one more file here and one more line in ModuleInit.cpp.
#pragma once

#include <Python.h>

namespace tolvane_module {

// Imports _gta_native, so that the binding runtime this module uses (its
// registry, descriptors and per-interpreter state) is linked first.
int LinkBinding(PyObject *module);

// invoke(hash, *args, result=int): calls a native by hash.
int AddInvoke(PyObject *module);

// log(level, message): a line of the wrapper log, where the build has one
// (LogWriter.h).
int AddLog(PyObject *module);

// turn: the calling thread's turn flag, as turn.on (TurnFlag.h).
int AddTurnFlag(PyObject *module);

// NativeReader: property getters of the object model, read in C.
int AddNativeReader(PyObject *module);

// Vector3: the C base of the package's Vector3 class, a pointer proxy itself.
int AddVector3Type(PyObject *module);

}  // namespace tolvane_module
