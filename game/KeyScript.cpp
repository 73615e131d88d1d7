/*
 * Turns the text of a key script into key events sorted by frame. ParseKeyScript cuts the text
 * into lines, drops comments, and passes the words of each line to ParseLine, which fills one
 * event or returns a reason. The first bad line ends the parse with an error and no events, so a
 * caller gets a whole script or none of it.
 */
#include "KeyScript.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "KeyNames.h"

namespace tolvane::game {
namespace {

// The words are views into the line, so they must not outlive the script's text. Counting \r as a
// blank lets files with CRLF line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t\r", at);
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos)
            break;
        at = end;
    }
    return words;
}

// Setting bit 0x20 folds ASCII case: 'D' (0x44) and 'd' (0x64) both become 0x64.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x | 0x20) == (y | 0x20);
    });
}

std::optional<std::uint32_t> ParseFrame(std::string_view text) {
    std::uint32_t frame = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    // The end check refuses trailing characters, as in "12x"; a number too large for 32 bits comes
    // back as an error.
    if (error != std::errc{} || end != text.data() + text.size() || frame == 0)
        return std::nullopt;
    return frame;
}

// Empty on success, else the reason.
std::string ParseLine(const std::vector<std::string_view> &words, ScriptedKey &event) {
    if (words.size() < 3 || words.size() > 4)
        return "expected 'FRAME down|up KEY [alt]'";
    auto frame = ParseFrame(words[0]);
    if (!frame)
        return "bad frame number '" + std::string(words[0]) + "' (frames count from 1)";
    if (EqualsIgnoringCase(words[1], "down"))
        event.down = true;
    else if (EqualsIgnoringCase(words[1], "up"))
        event.down = false;
    else
        return "expected down or up, found '" + std::string(words[1]) + "'";
    // On failure the event may be half filled; the caller drops it.
    auto key = ParseKeyName(words[2]);
    if (!key)
        return "unknown key '" + std::string(words[2]) + "'";
    if (words.size() == 4 && !EqualsIgnoringCase(words[3], "alt"))
        return "unexpected '" + std::string(words[3]) + "' after the key (only alt may follow)";
    event.frame = *frame;
    event.virtualKey = *key;
    event.alt = words.size() == 4;
    return {};
}

}  // namespace

KeyScriptResult ParseKeyScript(std::string_view text, std::string_view fileName) {
    KeyScriptResult result;
    std::size_t number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the error gives the line an
        // editor shows.
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        line = line.substr(0, line.find('#'));
        auto words = Words(line);
        if (words.empty())
            continue;
        ScriptedKey event;
        if (std::string reason = ParseLine(words, event); !reason.empty()) {
            result.events.clear();
            result.error = std::string(fileName) + ":" + std::to_string(number) + ": " + reason;
            return result;
        }
        result.events.push_back(event);
    }
    // Must be stable: a down and an up of one key in the same frame would otherwise be free to
    // swap.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptedKey &a, const ScriptedKey &b) { return a.frame < b.frame; });
    return result;
}

}  // namespace tolvane::game
