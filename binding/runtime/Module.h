// The extension module _gta_native.
#pragma once

#include <Python.h>

// The binding functions, in module order, ending with an all-null entry.
PyMethodDef *ModuleMethodTable();

// The library's one export. The interpreter's headers give it the platform's
// export attribute.
PyMODINIT_FUNC PyInit__gta_native();
