#include <mutex>

#include "support/WriteLog.h"
#include "pyhost/HostState.h"
#include "pyhost/PythonHost.h"
#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"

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
    std::lock_guard<std::mutex> entry(EntryLock);
    WriteLog("Debug", "Py3kFinalize called");
    if (!Py_IsInitialized()) {
        WriteLog("Debug", "Not initialised");
        return;
    }
    WriteLog("Debug", "Finalising");
    WriteLog("Debug", "Acquiring GIL");
    PyEval_RestoreThread(SavedThreadState);
    CallExit();
    ReleaseEntryPoints();
    WriteLog("Debug", "Finalising");
    Py_Finalize();
    WriteLog("Debug", "Finalised");
    SavedThreadState = nullptr;
}
