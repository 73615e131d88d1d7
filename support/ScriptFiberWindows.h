// A script fiber on Windows fibers: CreateFiberEx with the stack size that
// the game chooses, the calling thread made a fiber at its first Resume.
#pragma once

#include <cstddef>

namespace tolvane {

class ScriptFiber {
public:
    using Entry = void (*)();

    // Reserves the stack; the entry runs at the first Resume. Throws
    // std::system_error when the fiber cannot be made.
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
    static void __stdcall Start(void *self);

    Entry entry_;
    void *fiber_ = nullptr;
    void *caller_ = nullptr;
    bool running_ = false;
    bool finished_ = false;
};

}  // namespace tolvane
