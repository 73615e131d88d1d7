// The command line of tolvane-game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::game {

// A picture of what was drawn in one frame, taken when the frame ends.
struct PictureRequest {
    std::uint64_t frame = 0;
    std::string path;
    bool operator==(const PictureRequest &) const = default;
};

struct GameOptions {
    std::string dir;     // empty: the current directory
    std::string plugin;  // empty: tolvane.asi beside the executable
    std::optional<std::uint64_t> frames;
    double fps = 60;
    std::string keys;
    std::uint64_t keyStorm = 0;
    int gameVersion = 2;
    std::uint64_t fiberStack = 0;  // bytes; 0: the stand-in's default
    std::string trace;
    std::vector<PictureRequest> pictures;  // in the order given
    bool help = false;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // one line, empty on success
};

ParsedOptions ParseGameOptions(int argc, const char *const *argv);

extern const char kUsage[];

}  // namespace tolvane::game
