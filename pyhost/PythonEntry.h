// The one way into the running interpreter from the game's threads.
#pragma once

#include <Python.h>

#include <mutex>

#include "pyhost/HostState.h"

// Runs step inside an entry into Python: under EntryLock for the whole
// entry, with the interpreter lock taken by restoring SavedThreadState and
// given up by saving it again; the stop's step finalizes the interpreter, and
// then there is nothing to save. Returns false, having touched nothing, when
// the interpreter is not running (the entry points are set exactly while it
// runs, and tested under the lock).
template <class Step>
bool EnterPython(Step &&step) {
    std::lock_guard<EntryMutex> entry(EntryLock);
    if (TickFunction == nullptr)
        return false;
    PyEval_RestoreThread(SavedThreadState);
    step();
    // Only the stop's step clears the entry points, just before it finalizes.
    SavedThreadState = TickFunction != nullptr ? PyEval_SaveThread() : nullptr;
    return true;
}
