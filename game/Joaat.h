// The game's hash of names (models, labels): Jenkins' one-at-a-time hash over
// the lower-cased bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane::game {

std::uint32_t Joaat(std::string_view text);

}  // namespace tolvane::game
