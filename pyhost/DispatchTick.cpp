/*
 * Calls TickFunction without arguments through the entry lock's frame side, and logs an exception
 * so that none stays pending for the next entry. With no interpreter running, the frame passes
 * without a call.
 */
#include "pyhost/HostState.h"
#include "pyhost/PythonEntry.h"
#include "pyhost/PythonHost.h"
#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"
#include "support/WriteLog.h"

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

void DispatchTick() { EnterPythonForFrame(CallTick); }
