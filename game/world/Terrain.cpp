#include "Terrain.h"

namespace tolvane::game {

float GroundHeight(float x, float y) { return 30.0f + 8.0f * std::sin(x * 0.01f) * std::cos(y * 0.013f); }

// The normal of the height field, from its partial derivatives.
Vec3 GroundNormal(float x, float y) {
    const float dx = 0.08f * std::cos(x * 0.01f) * std::cos(y * 0.013f);
    const float dy = -0.104f * std::sin(x * 0.01f) * std::sin(y * 0.013f);
    Vec3 n{-dx, -dy, 1.0f};
    return n * (1.0f / Length(n));
}

}  // namespace tolvane::game
