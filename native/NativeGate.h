// Whether natives may reach the game now. While the host runs Python off the
// script fiber (the scripts' stop when the game unloads the plug-in), it
// closes the gate: a native called there can crash the game, so the binding
// refuses it with an exception in the script instead.
#pragma once

#include <atomic>

namespace native {

inline std::atomic<bool> NativesClosed{false};

inline bool NativesOpen() { return !NativesClosed.load(std::memory_order_relaxed); }

}  // namespace native
