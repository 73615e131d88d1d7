#include "KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace tolvane::game {
namespace {

struct NamedKey {
    std::string_view name;
    std::uint32_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"CTRL", 0x11},   {"CONTROL", 0x11}, {"SHIFT", 0x10},  {"ALT", 0x12},    {"MENU", 0x12},
    {"DELETE", 0x2E}, {"DEL", 0x2E},     {"INSERT", 0x2D}, {"HOME", 0x24},   {"END", 0x23},
    {"PAGEUP", 0x21}, {"PAGEDOWN", 0x22}, {"SPACE", 0x20}, {"RETURN", 0x0D}, {"ENTER", 0x0D},
    {"ESCAPE", 0x1B}, {"ESC", 0x1B},     {"TAB", 0x09},    {"BACK", 0x08},   {"BACKSPACE", 0x08},
    {"LEFT", 0x25},   {"UP", 0x26},      {"RIGHT", 0x27},  {"DOWN", 0x28},
};

// The letter rows of the main block: a letter's scan code is 0x10 plus its
// place here.
using namespace std::string_view_literals;
constexpr std::string_view kLetterRows = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM"sv;

struct ScanCode {
    std::uint32_t code;
    std::uint8_t scan;
};
constexpr ScanCode kScanCodes[] = {
    {0x1B, 0x01}, {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x11, 0x1D}, {0x10, 0x2A}, {0x12, 0x38},
    {0x20, 0x39}, {0x24, 0x47}, {0x26, 0x48}, {0x21, 0x49}, {0x25, 0x4B}, {0x27, 0x4D}, {0x23, 0x4F},
    {0x28, 0x50}, {0x22, 0x51}, {0x2D, 0x52}, {0x2E, 0x53}, {0x7A, 0x57}, {0x7B, 0x58},
};

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

}  // namespace

std::optional<std::uint32_t> ParseKeyName(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t code = 0;
        auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), code, 16);
        if (error != std::errc{} || end != text.data() + text.size() || code == 0 || code > 0xFE)
            return std::nullopt;
        return code;
    }
    const std::string name = Upper(text);
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<std::uint32_t>(name[0]);  // letters and digits are their own codes
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        unsigned number = 0;
        auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        if (error == std::errc{} && end == name.data() + name.size() && name[1] != '0' && number >= 1 &&
            number <= 24)
            return 0x70 + number - 1;
    }
    for (const NamedKey &key : kNamedKeys)
        if (key.name == name)
            return key.code;
    return std::nullopt;
}

std::uint8_t ScanCodeOf(std::uint32_t virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        auto at = kLetterRows.find(static_cast<char>(virtualKey));
        return static_cast<std::uint8_t>(0x10 + at);
    }
    if (virtualKey >= '1' && virtualKey <= '9')
        return static_cast<std::uint8_t>(0x02 + virtualKey - '1');
    if (virtualKey == '0')
        return 0x0B;
    if (virtualKey >= 0x70 && virtualKey <= 0x79)  // F1 to F10
        return static_cast<std::uint8_t>(0x3B + virtualKey - 0x70);
    for (const ScanCode &entry : kScanCodes)
        if (entry.code == virtualKey)
            return entry.scan;
    return 0;
}

}  // namespace tolvane::game
