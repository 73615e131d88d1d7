// Names of virtual keys as the key script writes them, and the scan code that
// a keyboard reports for each.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::game {

inline constexpr std::uint32_t kVirtualKeyControl = 0x11;
inline constexpr std::uint32_t kVirtualKeyShift = 0x10;
inline constexpr std::uint32_t kVirtualKeyAlt = 0x12;

// A name of gta.Keys (CTRL, F12, A, D7, PAGE_UP, NUMPAD0, ...), a spelling
// that older key scripts used (PAGEUP, ESC, DEL, BACKSPACE, 7), in any case,
// or a code 0x01 to 0xFE.
std::optional<std::uint32_t> ParseKeyName(std::string_view text);

// Every name and old spelling that ParseKeyName takes, for tests.
std::vector<std::string_view> KeyNames();

// The set-1 scan code of a key, 0 for keys without one here.
std::uint8_t ScanCodeOf(std::uint32_t virtualKey);

}  // namespace tolvane::game
