// A fiber: a stack of its own, of a chosen size, and a context on the thread
// that resumes it. The ScriptHookV stand-in runs scripts on these, and the
// plug-in runs the Python side on one. Each platform keeps its context and
// switching in files named for it.
#pragma once

#include <cstddef>

#if defined(_WIN32)
#include "support/ScriptFiberContextWindows.h"
#else
#include "support/ScriptFiberContextLinux.h"
#endif

namespace tolvane {

class ScriptFiber {
public:
    using Entry = void (*)();

    // Reserves the stack, with a guard below it; the entry runs at the first
    // Resume. Throws std::system_error when the fiber cannot be made.
    ScriptFiber(Entry entry, std::size_t stackSize);
    ~ScriptFiber();
    ScriptFiber(const ScriptFiber &) = delete;
    ScriptFiber &operator=(const ScriptFiber &) = delete;

    // From the scheduler: runs the fiber until it yields or its entry returns.
    void Resume();
    // From inside the fiber: back to the Resume that entered it.
    void Yield();

    bool Running() const { return running_; }
    bool Finished() const { return finished_; }

    // The fiber that the calling thread is running, or null.
    static ScriptFiber *Current();

private:
    // The platform's start routine, on the new stack.
    friend void StartScriptFiber(ScriptFiber *fiber);
    void Run();
    void SwitchOut(bool forGood);

    Entry entry_;
    bool running_ = false;
    bool finished_ = false;
    ScriptFiberContext context_;
};

}  // namespace tolvane
