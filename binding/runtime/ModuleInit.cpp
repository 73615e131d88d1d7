// The initialiser of _gta_native: runs once in every interpreter that
// imports the module.
#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Module.h"
#include "binding/runtime/Registry.h"

namespace {

constexpr int kApiVersion = 1013;

// State -1: the module keeps its state process-wide, so an interpreter runs
// the initialiser once and serves later imports from its own copy.
PyModuleDef ModuleDefinition = {
    PyModuleDef_HEAD_INIT, "_gta_native", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PyObject *PyInit__gta_native() {
    // Whatever an earlier interpreter left cached died with it, released or not.
    ForgetInterpreterState();
    ModuleDefinition.m_methods = ModuleMethodTable();
    PyObject *module = PyModule_Create2(&ModuleDefinition, kApiVersion);
    if (module == nullptr)
        return nullptr;
    PyModule_GetDict(module);
    LinkRegistry();
    // Runs after this interpreter is finalized, also when a peer module's
    // capsule, not this module's, was destroyed with it.
    Py_AtExit(ForgetInterpreterState);
    return module;
}
