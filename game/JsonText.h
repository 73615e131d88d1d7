// The pieces of JSON that the trace writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::game {

// A quoted JSON string; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string &out, std::string_view bytes);
// The shortest decimal that reads back as the same float; null when not finite.
void AppendJsonFloat(std::string &out, float value);
// "0x" and sixteen upper-case hex digits, quoted.
void AppendJsonHex(std::string &out, std::uint64_t value);

}  // namespace tolvane::game
