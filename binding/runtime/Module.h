// The extension module _gta_native.
#pragma once

#include <Python.h>

// The binding functions, in module order, ending with an all-null entry.
PyMethodDef *ModuleMethodTable();

extern "C" __attribute__((visibility("default"))) PyObject *PyInit__gta_native();
