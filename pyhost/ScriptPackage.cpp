/*
 * Brings up the gta package in one pass: it imports the module, looks up the entry points in its
 * dictionary, then calls _init. The first step that fails logs or reports its cause and ends the
 * pass with false. The reference to _init lasts only for this pass, while the other three go into
 * variables that outlive it, so they may be set even after a failure.
 */
#include "pyhost/ScriptPackage.h"

#include "support/WriteLog.h"
#include "pyhost/HostState.h"
#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"

namespace {

bool Failed() {
    ReportPythonError();
    return false;
}

// For causes that leave no Python exception set: PyDict_GetItemString suppresses its errors, so
// Failed would have nothing to report.
bool Missing(const char *message) {
    WriteLog("Error", message);
    return false;
}

// Each reference is stored before it is tested, so a later missing name
// leaves the earlier ones for the caller to release.
bool ReferenceEntryPoints(PyObject *dictionary, PyRef *init) {
    WriteLog("Debug", "Referencing functions");
    *init = PyRef::Borrow(PyDict_GetItemString(dictionary, "_init"));
    if (!*init)
        return Missing("'gta._init' does not exist");
    // The dictionary only lends its reference; Py_XNewRef makes an owned one and passes null
    // through to the test.
    ExitFunction = Py_XNewRef(PyDict_GetItemString(dictionary, "_exit"));
    if (ExitFunction == nullptr)
        return Missing("'gta._exit' does not exist");
    TickFunction = Py_XNewRef(PyDict_GetItemString(dictionary, "_tick"));
    if (TickFunction == nullptr)
        return Missing("'gta._tick' does not exist");
    KeyFunction = Py_XNewRef(PyDict_GetItemString(dictionary, "_key"));
    if (KeyFunction == nullptr)
        return Missing("'gta._key' does not exist");
    return true;
}

bool CallInit(PyObject *init) {
    if (!PyCallable_Check(init))
        return Missing("Init function is not callable");
    WriteLog("Debug", "Calling gta._init()");
    PyRef result = PyRef::Steal(PyObject_CallObject(init, nullptr));
    if (!result)
        return Failed();
    result.Reset();
    WriteLog("Debug", "Returned from gta._init()");
    return true;
}

}  // namespace

bool StartScriptPackage() {
    WriteLog("Debug", "Importing module: gta");
    PyRef module = PyRef::Steal(PyImport_ImportModule("gta"));
    if (!module)
        return Failed();
    // Held, not borrowed: the package may have replaced itself in sys.modules.
    PyRef dictionary = PyRef::Borrow(PyModule_GetDict(module.Get()));
    if (!dictionary)
        return Failed();
    PyRef init;
    if (!ReferenceEntryPoints(dictionary.Get(), &init))
        return false;
    return CallInit(init.Get());
}
