// GetAsyncKeyState over the key state that the game keeps.
#include "tolvane/KeyState.h"

#include <atomic>

#include "WindowsApi.h"

namespace tolvane::platform {
namespace {

constexpr int kKeyCount = 256;
std::atomic<bool> keyDown[kKeyCount];

// Guards the array index: 0 to 255 pass, while for -1 or 256 a set does nothing and a read reports
// the key as up.
bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < kKeyCount; }

}  // namespace

void SetKeyDown(int virtualKey, bool down) {
    if (InRange(virtualKey))
        keyDown[virtualKey].store(down, std::memory_order_release);
}

bool IsKeyDown(int virtualKey) {
    return InRange(virtualKey) && keyDown[virtualKey].load(std::memory_order_acquire);
}

void ReleaseAllKeys() {
    for (auto &key : keyDown)
        key.store(false, std::memory_order_release);
}

}  // namespace tolvane::platform

short GetAsyncKeyState(int virtualKey) {
    // A held key sets only the top bit, which makes the short negative; the low bit, which Windows
    // uses for a press since the last call, stays 0.
    return tolvane::platform::IsKeyDown(virtualKey) ? static_cast<short>(0x8000) : 0;
}
