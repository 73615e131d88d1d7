// A plug-in for the game's tests that embeds the interpreter on the script
// fiber, the way the real plug-in does: it imports fixture_script from the
// game's directory, calls its start() once and its tick() every turn, and
// shuts the interpreter down at unload. Python output goes to standard output.
#include <Python.h>
#include <dlfcn.h>

#include "ScriptHookV.h"

namespace {

int pluginModule;
PyObject *tick = nullptr;  // owned; released before the interpreter stops

HMODULE Module() { return reinterpret_cast<HMODULE>(&pluginModule); }

void CallAndReport(PyObject *function) {
    PyObject *result = PyObject_CallNoArgs(function);
    if (result == nullptr)
        PyErr_Print();
    Py_XDECREF(result);
}

// The game loads plug-ins with RTLD_LOCAL, so the interpreter's symbols are
// not visible to the extension modules it imports (they do not link
// libpython): promote the already loaded library to the global scope.
void ExportInterpreterSymbols() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&Py_InitializeFromConfig), &info) != 0 && info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD);
}

void ScriptMain() {
    ExportInterpreterSymbols();
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.install_signal_handlers = 0;  // the game's SIGINT and SIGTERM stay the game's
    Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    PyRun_SimpleString("import sys; sys.path.insert(0, '.')");
    PyObject *script = PyImport_ImportModule("fixture_script");
    if (script == nullptr) {
        PyErr_Print();
    } else {
        if (PyObject *start = PyObject_GetAttrString(script, "start")) {
            CallAndReport(start);
            Py_DECREF(start);
        } else {
            PyErr_Print();
        }
        tick = PyObject_GetAttrString(script, "tick");
        if (tick == nullptr)
            PyErr_Print();
        Py_DECREF(script);
    }
    for (;;) {
        if (tick != nullptr)
            CallAndReport(tick);
        scriptWait(0);
    }
}

__attribute__((constructor)) void Attach() { scriptRegister(Module(), &ScriptMain); }

// Runs on the unloading thread, which is the thread that the fiber ran on,
// so the interpreter's thread state is the one the fiber used.
__attribute__((destructor)) void Detach() {
    scriptUnregister(Module());
    if (Py_IsInitialized()) {
        Py_CLEAR(tick);
        Py_FinalizeEx();
    }
}

}  // namespace
