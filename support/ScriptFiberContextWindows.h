// A fiber's state on Windows fibers: its own and the one that resumed it.
#pragma once

namespace tolvane {

struct ScriptFiberContext {
    void *fiber = nullptr;
    void *caller = nullptr;
};

}  // namespace tolvane
