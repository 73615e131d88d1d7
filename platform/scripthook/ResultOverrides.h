// Result bytes that a test fixes for a native, ahead of the game's answer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane::platform {

bool SetResultOverride(std::uint64_t hash, const void *data, std::size_t length);
void ClearResultOverride(std::uint64_t hash);
void ClearAllResultOverrides();

// Copies the override for hash into result; false when there is none.
bool ApplyResultOverride(std::uint64_t hash, std::uint64_t *result);

}  // namespace tolvane::platform
