// The camera that pictures see the world through: fixed behind and above
// the player, looking north and down at it, with the frame's aspect.
#pragma once

#include <optional>

#include "picture/DrawRecords.h"

namespace tolvane::game {

struct ScreenPoint {
    float x = 0, y = 0;    // fractions of the frame, like the screen natives
    float heightPerMetre;  // fraction of the frame's height that one metre takes at that depth
};

class FixedCamera {
public:
    explicit FixedCamera(WorldPoint target);

    // Empty for a point behind the camera or too close to it.
    std::optional<ScreenPoint> Project(WorldPoint point) const;
    // How flat a circle on the ground looks from here: its height over its width.
    float GroundFlattening() const;

    static constexpr float kBehind = 10.0f;  // metres south of the player
    static constexpr float kAbove = 7.0f;    // metres above it
    static constexpr float kVerticalFieldDegrees = 50.0f;

private:
    WorldPoint eye_;
    WorldPoint forward_, right_, up_;
    float focal_;  // fractions of the frame's height per unit of slope
};

}  // namespace tolvane::game
