// Takes the pictures asked for: those of the command line at the end of
// their frames, and those that a script asks for (through gamesim) at the
// end of the frame it asked in.
#pragma once

#include <cstdint>
#include <vector>

#include "GameOptions.h"

namespace tolvane::game {

class PictureTaker {
public:
    explicit PictureTaker(std::vector<PictureRequest> scheduled);

    // Takes the pictures due when `frame` has ended. False when one could not
    // be written; the reason is on standard error.
    bool EndFrame(std::uint32_t frame);
    // After the last frame: takes what scripts asked for while the game
    // stopped, and reports the scheduled pictures that were never due.
    bool Finish(std::uint32_t lastFrame);

private:
    bool Take(std::uint32_t frame, const std::vector<std::string> &paths);

    std::vector<PictureRequest> scheduled_;  // sorted by frame
    std::size_t next_ = 0;
};

}  // namespace tolvane::game

// Asks for a picture of the current frame, taken when it ends, into path
// (relative to the game's directory). Returns that frame's number, 0 when
// the path is missing. Exported for gamesim.
extern "C" __attribute__((visibility("default"))) std::uint32_t tvgame_picture(const char *path);
