/*
 * Projects world points in perspective for an eye behind and above a target, using three
 * perpendicular axes fixed at construction.
 */
#include "picture/FixedCamera.h"

#include <cmath>
#include <numbers>

#include "picture/PictureSize.h"

namespace tolvane::game {
namespace {

WorldPoint Minus(WorldPoint a, WorldPoint b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(WorldPoint a, WorldPoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
WorldPoint Cross(WorldPoint a, WorldPoint b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
WorldPoint Normalised(WorldPoint a) {
    const float length = std::sqrt(Dot(a, a));
    return {a.x / length, a.y / length, a.z / length};
}

// Points nearer than this, or behind the eye, are refused, which also keeps the divisions by depth
// away from zero.
constexpr float kNear = 0.1f;

}  // namespace

FixedCamera::FixedCamera(WorldPoint target)
    : eye_{target.x, target.y - kBehind, target.z + kAbove},
      forward_(Normalised(Minus(target, eye_))),
      right_(Normalised(Cross(forward_, WorldPoint{0, 0, 1}))),
      up_(Cross(right_, forward_)),
      focal_(0.5f / std::tan(kVerticalFieldDegrees * std::numbers::pi_v<float> / 360.0f)) {}

std::optional<ScreenPoint> FixedCamera::Project(WorldPoint point) const {
    const WorldPoint d = Minus(point, eye_);
    const float depth = Dot(d, forward_);
    if (depth < kNear)
        return std::nullopt;
    const float aspect = static_cast<float>(kFrameWidth) / static_cast<float>(kFrameHeight);
    // The target lands at 0.5, 0.5. The up part is subtracted because screen y grows downwards,
    // and dividing by aspect makes x a fraction of the width.
    return ScreenPoint{0.5f + Dot(d, right_) / depth * focal_ / aspect, 0.5f - Dot(d, up_) / depth * focal_,
                       focal_ / depth};
}

// This is the sine of the downward tilt.
float FixedCamera::GroundFlattening() const { return std::abs(forward_.z); }

}  // namespace tolvane::game
