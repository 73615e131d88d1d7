// A fiber's state on ucontext: its mapped stack and both contexts.
#pragma once

#include <ucontext.h>

#include <cstddef>

namespace tolvane {

struct ScriptFiberContext {
    void *mapping = nullptr;
    std::size_t mappingSize = 0;
    char *stackBottom = nullptr;
    std::size_t stackSize = 0;
    ucontext_t fiber{};
    ucontext_t caller{};
    // The sanitizer's bookkeeping of the stack we left, for the way back.
    void *fakeStack = nullptr;
    const void *callerStackBottom = nullptr;
    std::size_t callerStackSize = 0;
};

}  // namespace tolvane
