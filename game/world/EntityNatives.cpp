// What every entity has: position, heading, rotation, velocity, health,
// model, death, freezing, mission ownership and deletion.
#include <algorithm>

#include "Terrain.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// Yaw as the game reports it, in (-180, 180].
float Yaw(float heading) { return heading > 180.0f ? heading - 360.0f : heading; }

void SetCoords(W &w, C &c) {
    if (Entity *e = w.Find(c.Int(0))) {
        // Done before the position is set, so the script's coordinates have the last word over any
        // place that leaving the vehicle gives the ped.
        if (e->kind == EntityKind::Ped)
            w.PutOut(*e);  // the game takes a ped that is moved out of its vehicle
        // Stored as given: z is not brought to the ground.
        e->position = c.Vector(1);
    }
}

void SetHealth(W &w, C &c) {
    // Negative health becomes 0, but there is no upper limit: with a maximum of 200, a value of
    // 500 stays 500.
    if (Entity *e = w.Find(c.Int(0)))
        e->health = std::max(0, c.Int(1));
}

// Through the handle's pointer, as the game takes them.
Entity *Pointed(W &w, C &c) {
    // Null for a missing pointer as well as for an unknown handle, so callers need a single test.
    const std::int32_t *handle = c.Pointer<std::int32_t>(0);
    return handle == nullptr ? nullptr : w.Find(*handle);
}

void NoLongerNeeded(W &w, C &c) {
    // The player's ped is left out and keeps its flags. For the others the mission flag goes too,
    // and since Delete insists on it, the entity cannot be deleted by a script until
    // SET_ENTITY_AS_MISSION_ENTITY claims it again.
    if (Entity *e = Pointed(w, c); e != nullptr && e->handle != W::kPlayerPed) {
        e->mission = false;
        e->noLongerNeeded = true;
    }
}

// Only a mission entity can be deleted; the handle is then cleared.
void Delete(W &w, C &c) {
    // The script's variable stays untouched unless the entity was really removed, so a refused
    // deletion leaves the script with a usable handle.
    Entity *e = Pointed(w, c);
    if (e == nullptr || !e->mission)
        return;
    // The variable is reached through the argument again, not through e, which may no longer point
    // at an entity once Remove has run. The pointer cannot be null here, because Pointed found an
    // entity through it.
    if (w.Remove(e->handle))
        *c.Pointer<std::int32_t>(0) = 0;
}

// One function per kind for the table. An unknown handle answers false, where most getters below
// write no result.
template <EntityKind Kind>
void IsKind(W &w, C &c) {
    const Entity *e = w.Find(c.Int(0));
    c.ReturnBool(e != nullptr && e->kind == Kind);
}

// Position, heading and velocity are read through the world's functions, while the setters write
// the entity's own fields. A getter that finds no entity writes no result, apart from
// DOES_ENTITY_EXIST and the IsKind natives, which answer false.
constexpr WorldNative kNatives[] = {
    {"DOES_ENTITY_EXIST", [](W &w, C &c) { c.ReturnBool(w.Find(c.Int(0)) != nullptr); }},
    {"GET_ENTITY_COORDS", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnVector(w.PositionOf(*e)); }},
    {"SET_ENTITY_COORDS", &SetCoords},
    {"SET_ENTITY_COORDS_NO_OFFSET", &SetCoords},
    {"GET_ENTITY_HEADING", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnFloat(w.HeadingOf(*e)); }},
    {"SET_ENTITY_HEADING", [](W &w, C &c) {
         if (Entity *e = w.Find(c.Int(0)))
             e->heading = NormalisedHeading(c.Float(1));
     }},
    {"GET_ENTITY_ROTATION", [](W &w, C &c) {
         // The parts are pitch, roll and yaw in that order. Yaw takes off 360 once at most: a
         // heading of 270 is reported as -90, and 180 stays 180.
         if (const Entity *e = w.Find(c.Int(0))) c.ReturnVector({e->pitch, e->roll, Yaw(w.HeadingOf(*e))});
     }},
    {"SET_ENTITY_ROTATION", [](W &w, C &c) {
         if (Entity *e = w.Find(c.Int(0))) {
             e->pitch = c.Float(1);
             e->roll = c.Float(2);
             // Scripts may hand back the negative yaw that GET_ENTITY_ROTATION reports, so it is
             // normalised before it is stored as a heading.
             e->heading = NormalisedHeading(c.Float(3));
         }
     }},
    {"GET_ENTITY_PITCH", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnFloat(e->pitch); }},
    {"GET_ENTITY_ROLL", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnFloat(e->roll); }},
    {"GET_ENTITY_VELOCITY", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnVector(w.VelocityOf(*e));
     }},
    {"SET_ENTITY_VELOCITY", [](W &w, C &c) { if (Entity *e = w.Find(c.Int(0))) e->velocity = c.Vector(1); }},
    {"GET_ENTITY_SPEED", [](W &w, C &c) {
         // The length covers all three axes, so falling counts as speed as well.
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnFloat(Length(w.VelocityOf(*e)));
     }},
    {"GET_ENTITY_SPEED_VECTOR", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0))) {
             // Turning by the negative heading undoes the entity's own turn: one that moves
             // straight ahead at 10 gives (0, 10, 0) whichever way it faces. Without the flag in
             // argument 1, the velocity stays in world axes.
             const Vec3 v = w.VelocityOf(*e);
             // Relative: x to the right, y forward, in the entity's frame.
             c.ReturnVector(c.Bool(1) ? RotateByHeading(v, -w.HeadingOf(*e)) : v);
         }
     }},
    {"GET_ENTITY_FORWARD_VECTOR", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnVector(w.Forward(*e));
     }},
    {"GET_ENTITY_FORWARD_X", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnFloat(w.Forward(*e).x);
     }},
    {"GET_ENTITY_FORWARD_Y", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnFloat(w.Forward(*e).y);
     }},
    {"GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS", [](W &w, C &c) {
         // The opposite turn to the relative speed vector: an offset of (0, 5, 0) lands five
         // metres ahead of the entity. Only the heading turns it; pitch and roll play no part.
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnVector(w.PositionOf(*e) + RotateByHeading(c.Vector(1), w.HeadingOf(*e)));
     }},
    {"GET_ENTITY_HEIGHT_ABOVE_GROUND", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0))) {
             const Vec3 at = w.PositionOf(*e);
             // Measured from the entity's position, not from its lowest point. At z 31 over ground
             // at 30 it gives 1, and below the ground it is negative.
             c.ReturnFloat(at.z - GroundHeight(at.x, at.y));
         }
     }},
    {"GET_ENTITY_HEALTH", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnInt(e->health); }},
    {"SET_ENTITY_HEALTH", &SetHealth},
    {"GET_ENTITY_MAX_HEALTH", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnInt(e->maxHealth); }},
    {"SET_ENTITY_MAX_HEALTH", [](W &w, C &c) {
         // Health itself is not touched, even when it lies above the new maximum.
         if (Entity *e = w.Find(c.Int(0)))
             e->maxHealth = std::max(0, c.Int(1));
     }},
    {"IS_ENTITY_DEAD", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnBool(W::IsDead(*e)); }},
    {"GET_ENTITY_MODEL", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnUnsigned(e->model->hash); }},
    {"FREEZE_ENTITY_POSITION", [](W &w, C &c) { if (Entity *e = w.Find(c.Int(0))) e->frozen = c.Bool(1); }},
    {"SET_ENTITY_INVINCIBLE", [](W &w, C &c) { if (Entity *e = w.Find(c.Int(0))) e->invincible = c.Bool(1); }},
    {"SET_ENTITY_VISIBLE", [](W &w, C &c) { if (Entity *e = w.Find(c.Int(0))) e->visible = c.Bool(1); }},
    {"IS_ENTITY_VISIBLE", [](W &w, C &c) { if (const Entity *e = w.Find(c.Int(0))) c.ReturnBool(e->visible); }},
    {"SET_ENTITY_AS_MISSION_ENTITY", [](W &w, C &c) {
         // The player's ped is refused here just as in NoLongerNeeded, so neither native changes
         // its mission flag. The two flags are set as opposites in both places, which keeps an
         // entity from being claimed and given up at once.
         if (Entity *e = w.Find(c.Int(0)); e != nullptr && e->handle != W::kPlayerPed) {
             e->mission = true;
             e->noLongerNeeded = false;
         }
     }},
    {"IS_ENTITY_A_MISSION_ENTITY", [](W &w, C &c) {
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnBool(e->mission);
     }},
    {"SET_ENTITY_AS_NO_LONGER_NEEDED", &NoLongerNeeded},
    {"SET_PED_AS_NO_LONGER_NEEDED", &NoLongerNeeded},
    {"SET_VEHICLE_AS_NO_LONGER_NEEDED", &NoLongerNeeded},
    {"SET_OBJECT_AS_NO_LONGER_NEEDED", &NoLongerNeeded},
    {"DELETE_ENTITY", &Delete},
    {"DELETE_PED", &Delete},
    {"DELETE_VEHICLE", &Delete},
    {"DELETE_OBJECT", &Delete},
    {"IS_ENTITY_A_PED", &IsKind<EntityKind::Ped>},
    {"IS_ENTITY_A_VEHICLE", &IsKind<EntityKind::Vehicle>},
    {"IS_ENTITY_AN_OBJECT", &IsKind<EntityKind::Prop>},
    {"GET_ENTITY_TYPE", [](W &w, C &c) {
         // Scripts receive the enumerator's value itself, so the numbering of EntityKind is part
         // of what they rely on.
         if (const Entity *e = w.Find(c.Int(0)))
             c.ReturnInt(static_cast<std::int32_t>(e->kind));
     }},
};

}  // namespace

std::span<const WorldNative> EntityNatives() { return kNatives; }

}  // namespace tolvane::game
