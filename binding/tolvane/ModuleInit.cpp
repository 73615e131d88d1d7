// The module's definition: multi-phase initialisation, one exec slot per part,
// run in order in every interpreter, so the module is made afresh on reload.
#include "binding/tolvane/Module.h"
#include "binding/tolvane/Parts.h"
#include "support/PyRef.h"

namespace {

PyModuleDef_Slot Slots[] = {
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::LinkBinding)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddInvoke)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddLog)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddVector3Type)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddTurnFlag)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddNativeReader)},
    {0, nullptr},
};

PyModuleDef Definition = {
    PyModuleDef_HEAD_INIT,
    "_tolvane",
    "The plug-in's own functions and types beside the natives: invoke(hash, *args, result=int),\n"
    "log(level, message), Vector3, the turn flag turn.on and NativeReader, the object model's getters in C.",
    0,
    nullptr,
    Slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyObject *PyInit__tolvane() {
    return PyModuleDef_Init(&Definition);
}

namespace tolvane_module {

int LinkBinding(PyObject *) {
    PyRef binding = PyRef::Steal(PyImport_ImportModule("_gta_native"));
    return binding ? 0 : -1;
}

}  // namespace tolvane_module
