// The calling sequence for a native known only at run time, by hash: its
// arguments arrive as slots that ArgumentSlot packed, and its result is read
// by the caller from the storage returned.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/contract/ScriptHookV.h"

namespace native {

// The most argument slots that one call may push: what the game's call
// context holds.
inline constexpr std::size_t kMaxArgumentSlots = 32;

inline const UINT64 *InvokeSlots(std::uint64_t hash, const UINT64 *slots, std::size_t count) {
    nativeInit(hash);
    for (std::size_t i = 0; i < count; ++i)
        nativePush64(slots[i]);
    return nativeCall();
}

}  // namespace native
