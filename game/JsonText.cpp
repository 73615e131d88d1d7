/*
 * Appends single JSON values to the caller's string. Strings are walked one UTF-8 sequence at a
 * time: Utf8Length judges the bytes at the front, and the result decides whether they are copied,
 * escaped or replaced. Numbers are formatted in a small local buffer first.
 */
#include "JsonText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolvane::game {
namespace {

// Length of the UTF-8 sequence at the start of bytes, 0 if it is not one.
std::size_t Utf8Length(std::string_view bytes) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto continuation = [&](std::size_t i) { return i < bytes.size() && (byte(i) & 0xC0) == 0x80; };
    // Needs at least one byte, which the loop in AppendJsonString ensures.
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF only continue a sequence, so
    // these fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;  // overlong, or a surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // Refuses overlong forms after 0xF0 and code points above U+10FFFF after 0xF4.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

}  // namespace

void AppendJsonString(std::string &out, std::string_view bytes) {
    out += '"';
    while (!bytes.empty()) {
        unsigned char c = static_cast<unsigned char>(bytes[0]);
        std::size_t length = Utf8Length(bytes);
        if (length == 0) {
            out += "\\ufffd";
            length = 1;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(bytes.data(), length);
        }
        bytes.remove_prefix(length);
    }
    out += '"';
}

void AppendJsonFloat(std::string &out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    // Nine significant digits are enough to restore any float, so the last try succeeds. 0.1f
    // already matches with one digit and is written as 0.1.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    out += text;
}

void AppendJsonHex(std::string &out, std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "\"0x%016llX\"", static_cast<unsigned long long>(value));
    out += text;
}

}  // namespace tolvane::game
