#include "KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace tolvane::game {
namespace {

struct NamedKey {
    std::string_view name;
    std::uint32_t code;
};

// Every name of gta.Keys, aliases included, generated from the package's
// keys.py: a key script names keys as scripts do.
constexpr NamedKey kKeysNames[] = {
#include "KeyNameRows.inc"
};

// Spellings that key scripts used before they took the names of gta.Keys,
// kept for the key scripts that are stored; each stands for a name of Keys.
struct Spelling {
    std::string_view spelling;
    std::string_view name;
};
constexpr Spelling kOldSpellings[] = {
    {"PAGEUP", "PAGE_UP"}, {"PAGEDOWN", "PAGE_DOWN"}, {"ESC", "ESCAPE"}, {"DEL", "DELETE"},
    {"BACKSPACE", "BACK"}, {"0", "D0"}, {"1", "D1"}, {"2", "D2"}, {"3", "D3"}, {"4", "D4"},
    {"5", "D5"}, {"6", "D6"}, {"7", "D7"}, {"8", "D8"}, {"9", "D9"},
};

std::optional<std::uint32_t> CodeOfName(std::string_view name) {
    for (const NamedKey &key : kKeysNames)
        if (key.name == name)
            return key.code;
    return std::nullopt;
}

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
    if (auto code = CodeOfName(name))
        return code;
    for (const Spelling &old : kOldSpellings)
        if (old.spelling == name)
            return CodeOfName(old.name);
    return std::nullopt;
}

std::vector<std::string_view> KeyNames() {
    std::vector<std::string_view> names;
    for (const NamedKey &key : kKeysNames)
        names.push_back(key.name);
    for (const Spelling &old : kOldSpellings)
        names.push_back(old.spelling);
    return names;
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
