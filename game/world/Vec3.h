// A position, direction or rotation of the world, in metres or degrees.
#pragma once

#include <cmath>

namespace tolvane::game {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3, Vec3) = default;
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }

inline constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Heading 0 faces north (+y) and grows anticlockwise, as in the game.
inline Vec3 HeadingDirection(float heading) {
    const float r = heading / kDegrees;
    return {-std::sin(r), std::cos(r), 0.0f};
}

// [0, 360)
inline float NormalisedHeading(float degrees) {
    if (!std::isfinite(degrees))
        return 0.0f;
    float heading = std::fmod(degrees, 360.0f);
    if (heading < 0)
        heading += 360.0f;
    return heading >= 360.0f ? 0.0f : heading;
}

// Turns a vector by the heading about the z axis: from the entity's frame
// (x right, y forward) into the world's.
inline Vec3 RotateByHeading(Vec3 v, float heading) {
    const float r = heading / kDegrees, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace tolvane::game
