// The ways a binding function refuses a call before the native runs. Both set the Python exception and return null, for a tail return.
#pragma once

#include <Python.h>

namespace natives {

// For a tuple of the wrong size: runs the interpreter's argument parser on
// the format of `count` objects and `name`, only for its own message.
PyObject *RaiseArgumentCount(PyObject *args, const char *name, int count);

// "in method 'NAME', argument POSITION of type 'TYPE'", with the exception
// class of the binding error code; the generic code counts as a type error.
PyObject *RaiseArgumentError(int code, const char *name, int position, const char *type);

// The same, with the parameter's type taken from a signature's list of
// indices into kParameterTypeNames (ParameterTypes.h).
PyObject *RaiseParameterError(int code, const char *name, int position, const unsigned char *types);

// RuntimeError: the native `name` was not called, as the gate is closed
// (native/NativeGate.h).
PyObject *RaiseNativesClosed(const char *name);

}  // namespace natives
