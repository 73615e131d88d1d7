// The player moved by the keyboard, as in the game: on foot W walks (with
// Shift it runs), A and D turn; at the wheel W speeds up, S brakes and then
// reverses, A and D steer; F gets into the nearest vehicle or out of one.
// Nothing moves while the player has no control, and a control that a script
// disabled (DISABLE_CONTROL_ACTION) does nothing. The keys are the controls'
// (Controls.h).
#pragma once

#include "WorldState.h"

namespace tolvane::game {

class PlayerInput {
public:
    // Before the frame's movement; seconds since the last frame.
    void Step(WorldState &world, float seconds);

private:
    bool walking_ = false;  // the player walks with the keys, not with a script's velocity
};

}  // namespace tolvane::game
