// The extension module _gta_native.
#pragma once

#include <Python.h>

// The binding functions, in module order, ending with an all-null entry.
PyMethodDef *ModuleMethodTable();

// The module's record destroy function (delete_Vector3) and its whole effect
// on a record of a temporary borrowing proxy: an owning proxy whose class has
// it as destroy function has the effect applied, without making that proxy
// and calling the function.
struct RecordDestroy {
    PyCFunction function;
    void (*effect)(void *address);
};
RecordDestroy ModuleRecordDestroy();

// The library's one export. The interpreter's headers give it the platform's
// export attribute.
PyMODINIT_FUNC PyInit__gta_native();
