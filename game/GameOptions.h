// The command line of tolvane-game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane::game {

struct GameOptions {
    std::string dir;     // empty: the current directory
    std::string plugin;  // empty: tolvane.asi beside the executable
    std::optional<std::uint64_t> frames;
    double fps = 60;
    std::string keys;
    std::uint64_t keyStorm = 0;
    int gameVersion = 2;
    std::string trace;
    bool help = false;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // one line, empty on success
};

ParsedOptions ParseGameOptions(int argc, const char *const *argv);

extern const char kUsage[];

}  // namespace tolvane::game
