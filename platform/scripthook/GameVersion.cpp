/*
 * Keeps the version number that getGameVersion reports until SetGameVersion replaces it.
 */
#include <atomic>

#include "ScriptHookV.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::platform {
namespace {

std::atomic<int> gameVersion{VER_1_0_350_1_STEAM};

}  // namespace

void SetGameVersion(int version) { gameVersion.store(version, std::memory_order_relaxed); }

}  // namespace tolvane::platform

eGameVersion getGameVersion() {
    // The enum's underlying type is int, so even an unnamed value such as 7 passes through
    // unchanged.
    return static_cast<eGameVersion>(tolvane::platform::gameVersion.load(std::memory_order_relaxed));
}
