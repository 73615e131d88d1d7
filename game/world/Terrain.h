// The ground of the simulated world: gentle hills, smooth and deterministic,
// never the same height twice nearby.
#pragma once

#include "Vec3.h"

namespace tolvane::game {

float GroundHeight(float x, float y);
Vec3 GroundNormal(float x, float y);

}  // namespace tolvane::game
