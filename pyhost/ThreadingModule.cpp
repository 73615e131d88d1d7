#include "pyhost/ThreadingModule.h"

#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"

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
    return true;
}
