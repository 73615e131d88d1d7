// The interpreter host's process-wide state.
#pragma once

#include <Python.h>

#include "pyhost/EntryMutex.h"

// The script fiber's thread state, saved whenever no entry is inside Python.
// Every entry restores it and saves it again, the key dispatch on the
// keyboard thread included.
extern PyThreadState *SavedThreadState;

// gta._exit, gta._tick and gta._key as the package bound them at start-up.
// Owned references, released before Py_Finalize, so that a package that
// rebinds or deletes the names never leaves the host with a dead object. All
// three are set exactly while the interpreter runs: from a successful start to
// the stop, and cleared by a start that fails.
extern PyObject *ExitFunction;
extern PyObject *TickFunction;
extern PyObject *KeyFunction;

// Held by every entry into Python from before it restores SavedThreadState
// until after it has saved it again; the state tests are made under it too.
extern EntryMutex EntryLock;

// Releases the three references; the interpreter lock must be held.
void ReleaseEntryPoints();
