/*
 * Defines the host's shared state; clearing the entry points also makes later entries turn back.
 */
#include "pyhost/HostState.h"

PyThreadState *SavedThreadState = nullptr;
PyObject *ExitFunction = nullptr;
PyObject *TickFunction = nullptr;
PyObject *KeyFunction = nullptr;
EntryMutex EntryLock;

void ReleaseEntryPoints() {
    Py_CLEAR(ExitFunction);
    Py_CLEAR(TickFunction);
    Py_CLEAR(KeyFunction);
}
