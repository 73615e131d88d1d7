/*
 * Stops the interpreter inside a single entry: the exit function runs first, the entry points and
 * threading are dealt with while Python still works, and Py_Finalize comes last. An exit function
 * that fails is logged and does not hold up the stop.
 */
#include "pyhost/HostState.h"
#include "pyhost/PythonEntry.h"
#include "pyhost/PythonHost.h"
#include "pyhost/ReportPythonError.h"
#include "pyhost/ThreadingModule.h"
#include "support/PyRef.h"
#include "support/WriteLog.h"

namespace {

void CallExit() {
    if (!PyCallable_Check(ExitFunction)) {
        WriteLog("Error", "Exit function is not callable");
        return;
    }
    WriteLog("Debug", "Calling gta._exit()");
    PyRef result = PyRef::Steal(PyObject_CallObject(ExitFunction, nullptr));
    if (!result) {
        ReportPythonError();
        return;
    }
    WriteLog("Debug", "Returned from gta._exit()");
}

}  // namespace

void Py3kFinalize() {
    WriteLog("Debug", "Py3kFinalize called");
    bool running = EnterPython([] {
        WriteLog("Debug", "Finalising");
        WriteLog("Debug", "Acquiring GIL");
        CallExit();
        // Leaves TickFunction null, which tells EnterUnder not to save a thread state after
        // Py_Finalize has destroyed it.
        ReleaseEntryPoints();
        RestoreThreadingModule();
        WriteLog("Debug", "Finalising");
        Py_Finalize();
        WriteLog("Debug", "Finalised");
    });
    // A second stop ends here too.
    if (!running)
        WriteLog("Debug", "Not initialised");
}
