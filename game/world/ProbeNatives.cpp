// The ground below a point, and rays against the terrain and the entities.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Terrain.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// The game's flags of what a ray meets.
constexpr std::int32_t kTerrain = 1, kVehicles = 2, kPeds = 4 | 8, kProps = 16;

enum ProbeStatus : std::int32_t { kUnknownProbe = 0, kPending = 1, kReady = 2 };

// The ground is found only below the point, as in the game.
void GroundZ(W &, C &c) {
    float *out = c.Pointer<float>(3);
    const float ground = GroundHeight(c.Float(0), c.Float(1));
    if (out == nullptr || c.Float(2) < ground)
        return;
    *out = ground;
    c.ReturnBool(true);
}

// GroundZ does the search and the result slot tells whether it found ground, so the slot must be 0
// on entry. Without ground the normal is not written.
void GroundZAndNormal(W &w, C &c) {
    GroundZ(w, c);
    if (c.result[0] != 0)
        PutVector(c.Pointer<Vector3Record>(4), GroundNormal(c.Float(0), c.Float(1)));
}

// Tells whether the ray's flags ask for this kind of entity. Both ped bits count alike.
bool Meets(const Entity &entity, std::int32_t flags) {
    switch (entity.kind) {
    case EntityKind::Vehicle:
        return (flags & kVehicles) != 0;
    case EntityKind::Ped:
        return (flags & kPeds) != 0 && entity.ped.vehicle == 0;  // a seated ped is inside its vehicle
    case EntityKind::Prop:
        break;
    }
    return (flags & kProps) != 0;
}

// Where along the ray (0..1) it enters the entity's box, turned by its heading.
bool EntersBox(const W &w, const Entity &entity, Vec3 start, Vec3 way, float &at, Vec3 &normal) {
    // The ray is moved into the entity's own frame, where the box is parallel to the axes. Turning
    // does not change fractions along the ray, so the result also holds for the ray in the world.
    const float heading = w.HeadingOf(entity);
    const Vec3 from = RotateByHeading(start - w.PositionOf(entity), -heading);
    const Vec3 dir = RotateByHeading(way, -heading);
    const float lows[3] = {entity.model->minimum.x, entity.model->minimum.y, entity.model->minimum.z};
    const float highs[3] = {entity.model->maximum.x, entity.model->maximum.y, entity.model->maximum.z};
    const float origin[3] = {from.x, from.y, from.z}, step[3] = {dir.x, dir.y, dir.z};
    // The part of the ray inside the box is narrowed axis by axis. Starting from 0 and 1 limits it
    // to the stretch between the two ends.
    float enter = 0, leave = 1;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces cannot be divided by its step. It lies between them
        // over its whole length or misses the box.
        if (std::abs(step[i]) < 1e-9f) {
            if (origin[i] < lows[i] || origin[i] > highs[i])
                return false;
            continue;
        }
        // Where the ray crosses the two faces: with faces at -1 and 1, a start at -5 and a step of
        // 10, these are 0.4 and 0.6. The box is entered at the smaller one.
        float t0 = (lows[i] - origin[i]) / step[i], t1 = (highs[i] - origin[i]) / step[i];
        // A ray going up the axis meets the low face first, whose outward normal is negative.
        const float face = step[i] > 0 ? -1.0f : 1.0f;
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = face;
        }
        leave = std::min(leave, t1);
        // The ray has left one pair of faces before entering another, so it passes the box by.
        if (enter > leave)
            return false;
    }
    // If no face was crossed, the ray starts inside: at is 0, axis is still -1, and the normal
    // points back against the ray. The lower bound on the length avoids a division by zero for a
    // ray without length.
    at = enter;
    Vec3 local{};
    if (axis == 0)
        local.x = side;
    else if (axis == 1)
        local.y = side;
    else if (axis == 2)
        local.z = side;
    else
        local = Vec3{0, 0, 0} - dir * (1.0f / std::max(Length(dir), 1e-9f));  // starts inside
    normal = RotateByHeading(local, heading);
    return true;
}

// Steps along the ray until it is below the ground, then halves the step.
bool MeetsTerrain(Vec3 start, Vec3 way, float &at) {
    auto below = [&](float t) {
        const Vec3 p = start + way * t;
        return p.z <= GroundHeight(p.x, p.y);
    };
    // A start on or under the ground is a hit at once, so the search below can assume that it
    // begins above.
    if (below(0)) {
        at = 0;
        return true;
    }
    // Steps are about half a metre: 10 metres take 20. At least one step tests the end of a short
    // ray, and beyond 2000 metres the limit of 4000 makes the steps longer.
    const int steps = std::clamp(static_cast<int>(Length(way) / 0.5f), 1, 4000);
    float previous = 0;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (below(t)) {
            // low stays above the ground and high at or below it, so the surface lies between
            // them. Reporting high gives a point that has reached the ground.
            float low = previous, high = t;
            for (int k = 0; k < 24; ++k) {
                const float mid = (low + high) / 2;
                (below(mid) ? high : low) = mid;
            }
            at = high;
            return true;
        }
        previous = t;
    }
    return false;
}

}  // namespace

// Finds the first thing that the ray meets, terrain or entity, by keeping the smallest fraction
// seen. Without a hit the position is the ray's end.
ProbeHit CastRay(const WorldState &w, Vec3 start, Vec3 end, std::int32_t flags, std::int32_t ignore) {
    const Vec3 way = end - start;
    ProbeHit hit;
    float nearest = std::numeric_limits<float>::infinity();
    if ((flags & kTerrain) != 0) {
        float at = 0;
        if (MeetsTerrain(start, way, at)) {
            nearest = at;
            const Vec3 p = start + way * at;
            hit = ProbeHit{true, p, GroundNormal(p.x, p.y), 0};
        }
    }
    for (const auto &[handle, entity] : w.entities) {
        if (handle == ignore || !Meets(entity, flags))
            continue;
        float at = 0;
        Vec3 normal;
        // The comparison is strict, so at equal distance the earlier find stays, and terrain wins
        // over an entity.
        if (EntersBox(w, entity, start, way, at, normal) && at < nearest) {
            nearest = at;
            hit = ProbeHit{true, start + way * at, normal, handle};
        }
    }
    if (!hit.hit)
        hit.position = end;
    return hit;
}

namespace {

template <std::uint32_t DelayFrames>
void StartProbe(W &w, C &c) {
    // The handle comes from a counter that goes up with each probe. A probe started in frame 100
    // is ready in frame 100 with a delay of 0, and in frame 101 with a delay of 1.
    const std::int32_t handle = w.nextProbe++;
    w.probes[handle] = Probe{c.Vector(0), c.Vector(3), c.Int(6), c.Int(7), w.frame + DelayFrames};
    c.ReturnInt(handle);
}

// _GET_RAYCAST_RESULT(handle, int *hit, Vector3 *end, Vector3 *normal, Entity *entity)
void ProbeResult(W &w, C &c) {
    auto found = w.probes.find(c.Int(0));
    if (found == w.probes.end())
        return c.ReturnInt(kUnknownProbe);
    // A pending probe is kept and the outputs stay untouched, so the script can ask again.
    if (w.frame < found->second.readyAt)
        return c.ReturnInt(kPending);
    // The copy must be made before the erase, which ends the life of the stored probe.
    const Probe probe = found->second;
    w.probes.erase(found);  // a result is read once
    // The ray is cast now, not when the probe was started, so it meets the entities where they are
    // at the time of reading.
    const ProbeHit hit = CastRay(w, probe.start, probe.end, probe.flags, probe.ignore);
    Put(c.Pointer<std::int32_t>(1), hit.hit ? 1 : 0);
    PutVector(c.Pointer<Vector3Record>(2), hit.position);
    PutVector(c.Pointer<Vector3Record>(3), hit.normal);
    Put(c.Pointer<std::int32_t>(4), hit.entity);
    c.ReturnInt(kReady);
}

constexpr WorldNative kNatives[] = {
    {"GET_GROUND_Z_FOR_3D_COORD", &GroundZ},
    {"_0x8BDC7BFC57A81E76", &GroundZAndNormal},  // GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD
    // START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE: ready at once.
    {"_CAST_RAY_POINT_TO_POINT", &StartProbe<0>},
    // START_SHAPE_TEST_LOS_PROBE: ready in the next frame.
    {"_0x7EE9F5D83DD4F90E", &StartProbe<1>},
    {"_GET_RAYCAST_RESULT", &ProbeResult},  // GET_SHAPE_TEST_RESULT
};

}  // namespace

std::span<const WorldNative> ProbeNatives() { return kNatives; }

}  // namespace tolvane::game
