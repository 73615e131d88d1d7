// One run of the game: load the plug-in, run the frames, unload it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "KeyScript.h"

namespace tolvane::game {

struct GameRun {
    std::string dir;     // absolute
    std::string plugin;  // absolute
    std::optional<std::uint64_t> frames;
    double fps = 60;
    std::vector<ScriptedKey> keys;
    std::uint64_t keyStorm = 0;
    int gameVersion = 2;
    std::uint64_t fiberStack = 0;  // bytes of each script fiber's stack; 0: default
    std::vector<PictureRequest> pictures;  // absolute paths
};

// The exit status: 0 after a clean unload, 1 when a picture could not be
// taken, 2 when the plug-in cannot be loaded.
int RunGame(const GameRun &run);

}  // namespace tolvane::game
