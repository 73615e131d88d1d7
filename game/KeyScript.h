// The key script: one event per line, `FRAME down|up KEY [alt]`, `#` starts
// a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::game {

struct ScriptedKey {
    std::uint32_t frame = 0;
    bool down = false;
    std::uint32_t virtualKey = 0;
    bool alt = false;

    bool operator==(const ScriptedKey &) const = default;
};

struct KeyScriptResult {
    std::vector<ScriptedKey> events;  // by frame; a frame's events keep their order
    std::string error;                // "FILE:LINE: reason", empty on success
};

// fileName only names the script in the error.
KeyScriptResult ParseKeyScript(std::string_view text, std::string_view fileName);

}  // namespace tolvane::game
