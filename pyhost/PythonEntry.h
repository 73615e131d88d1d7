// The one way into the running interpreter from the game's threads.
#pragma once

#include <Python.h>

#include <mutex>

#include "pyhost/HostState.h"

namespace python_entry {

// The entry lock's frame side, in the shape that std::lock_guard takes.
struct FrameSide {
    void lock() { EntryLock.LockFrame(); }
    void unlock() { EntryLock.UnlockFrame(); }
};

// Runs step inside an entry into Python: under the lock for the whole entry,
// with the interpreter lock taken by restoring SavedThreadState and given up
// by saving it again; the stop's step finalizes the interpreter, and then
// there is nothing to save. Returns false, having touched nothing, when the
// interpreter is not running (the entry points are set exactly while it
// runs, and tested under the lock).
template <class Lock, class Step>
bool EnterUnder(Lock &lock, Step &&step) {
    std::lock_guard<Lock> entry(lock);
    if (TickFunction == nullptr)
        return false;
    PyEval_RestoreThread(SavedThreadState);
    step();
    // Only the stop's step clears the entry points, just before it finalizes.
    SavedThreadState = TickFunction != nullptr ? PyEval_SaveThread() : nullptr;
    return true;
}

}  // namespace python_entry

// An entry from any thread but the fiber's frame entry: keys, the stop.
template <class Step>
bool EnterPython(Step &&step) {
    return python_entry::EnterUnder(EntryLock, step);
}

// The script fiber's entry of each frame, on the lock's frame side.
template <class Step>
bool EnterPythonForFrame(Step &&step) {
    python_entry::FrameSide side;
    return python_entry::EnterUnder(side, step);
}
