#include "pyhost/ThreadingModule.h"

#include <Python.h>

#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"

namespace {

// Set from the start to the stop of the interpreter, and empty outside it.
PyRef FiberThreading;

}  // namespace

bool ImportThreadingHere() {
    // threading takes the thread that first imports it for the main thread,
    // and Py_Finalize waits for that thread's end. Key events run Python on the
    // keyboard thread with the fiber's thread state, so a _key that imported
    // threading first would make the next stop wait for ever.
    PyRef threading = PyRef::Steal(PyImport_ImportModule("threading"));
    if (!threading) {
        ReportPythonError();
        return false;
    }
    FiberThreading = std::move(threading);
    return true;
}

void RestoreThreadingModule() {
    // Py_Finalize waits for the threads of whatever module sys.modules names
    // threading. One that a script imported afresh on the keyboard thread
    // takes that thread for its main thread, which never ends while the fiber
    // finalizes: the wait would never return.
    if (!FiberThreading)
        return;
    if (PyDict_SetItemString(PyImport_GetModuleDict(), "threading", FiberThreading.Get()) != 0)
        ReportPythonError();
    FiberThreading.Reset();
}
