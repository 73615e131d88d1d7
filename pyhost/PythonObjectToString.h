#pragma once

#include <Python.h>

#include <string>

// str(object) as UTF-8, up to its first NUL; empty for a null object or when a
// step fails (logged). The interpreter lock must be held.
std::string PythonObjectToString(PyObject *object);
