// The module's definition: multi-phase initialisation, one exec slot per part,
// run in order in every interpreter, so the module is made afresh on reload.
#include "binding/tolvane/Module.h"
#include "binding/tolvane/Parts.h"

namespace {

PyModuleDef_Slot Slots[] = {
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::LinkBinding)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddInvoke)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddLog)},
    {Py_mod_exec, reinterpret_cast<void *>(tolvane_module::AddVector3Type)},
    {0, nullptr},
};

PyModuleDef Definition = {
    PyModuleDef_HEAD_INIT,
    "_tolvane",
    "The plug-in's own functions and types beside the natives: invoke(hash, *args, result=int),\n"
    "log(level, message) and Vector3.",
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
    PyObject *binding = PyImport_ImportModule("_gta_native");
    if (binding == nullptr)
        return -1;
    Py_DECREF(binding);
    return 0;
}

}  // namespace tolvane_module
