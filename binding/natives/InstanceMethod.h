#pragma once

#include <Python.h>

namespace natives {

// Wraps a function so that a Python class can keep it as a method that
// receives the instance first. The argument is not examined.
PyObject *SWIG_PyInstanceMethod_New(PyObject *, PyObject *function);

}  // namespace natives
