// A script fiber on ucontext: its own mapped stack and context on the thread
// that resumes it.
#pragma once

#include <ucontext.h>

#include <cstddef>

namespace tolvane {

class ScriptFiber {
public:
    using Entry = void (*)();

    // Maps the stack (with a guard page below it); the entry runs at the
    // first Resume. Throws std::system_error when the stack cannot be mapped.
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
    static void Start(unsigned high, unsigned low);
    void Run();
    void SwitchOut(bool forGood);

    Entry entry_;
    void *mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    char *stackBottom_ = nullptr;
    std::size_t stackSize_ = 0;
    ucontext_t fiberContext_{};
    ucontext_t callerContext_{};
    bool running_ = false;
    bool finished_ = false;
    // The sanitizer's bookkeeping of the stack we left, for the way back.
    void *fakeStack_ = nullptr;
    const void *callerStackBottom_ = nullptr;
    std::size_t callerStackSize_ = 0;
};

}  // namespace tolvane
