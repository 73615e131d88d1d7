#include <mutex>

#include "support/WriteLog.h"
#include "pyhost/HostState.h"
#include "pyhost/PythonHost.h"
#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"

namespace {

void CallTick() {
    // PyCallable_Check's own test, without the call: this runs every frame.
    if (Py_TYPE(TickFunction)->tp_call == nullptr) {
        WriteLog("Error", "Tick function is not callable");
        return;
    }
    PyRef result = PyRef::Steal(PyObject_CallObject(TickFunction, nullptr));
    if (!result)
        ReportPythonError();
}

}  // namespace

void DispatchTick() {
    std::lock_guard<std::mutex> entry(EntryLock);
    // TickFunction is set exactly while the interpreter runs (see HostState.h),
    // so it alone answers whether there is anything to do.
    if (TickFunction == nullptr)
        return;
    PyEval_RestoreThread(SavedThreadState);
    CallTick();
    SavedThreadState = PyEval_SaveThread();
}
