// The game's side of native calls: the stand-in collects the arguments,
// applies a test override if one is set, and otherwise lets the game's
// handler answer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tolvane/ThreadRole.h"

namespace tolvane::platform {

// Result storage returned by nativeCall, zeroed before each call.
inline constexpr std::size_t kResultSlots = 32;
// Arguments beyond this many are dropped (the catalogue's largest has 24).
inline constexpr std::size_t kMaxArgumentSlots = 32;
// Bytes that a test may fix as a native's result: one Vector3.
inline constexpr std::size_t kMaxOverrideBytes = 24;

struct NativeCallView {
    std::uint64_t hash;
    const std::uint64_t *args;
    std::uint32_t argCount;
    ThreadRole thread;
    std::uint32_t frame;
};

// Runs inside nativeCall on the calling thread. When overridden is true the
// result already holds the test's bytes and the handler only observes it.
using NativeHandler = void (*)(const NativeCallView &call, std::uint64_t *result, bool overridden);
void SetNativeHandler(NativeHandler handler);

void SetGameVersion(int version);

}  // namespace tolvane::platform
