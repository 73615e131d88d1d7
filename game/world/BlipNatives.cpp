// Blips on the map, for places and entities, and the waypoint: the blip
// with the waypoint's sprite, which the player (or gamesim) sets.
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// A kind outside the three enumerators also ends at the shared return below, so every path gives a
// value.
BlipKind KindOf(const Entity &entity) {
    switch (entity.kind) {
    case EntityKind::Ped:
        return BlipKind::Ped;
    case EntityKind::Vehicle:
        return BlipKind::Vehicle;
    case EntityKind::Prop:
        break;
    }
    return BlipKind::Prop;
}

// Kind, sprite and entity stay at the defaults of Blip; only the position comes from the script.
void ForCoord(W &w, C &c) {
    Blip blip;
    blip.position = c.Vector(0);
    c.ReturnInt(w.AddBlip(blip));
}

void ForRadius(W &w, C &c) {
    Blip blip;
    blip.kind = BlipKind::Radius;
    blip.position = c.Vector(0);
    // The position takes arguments 0 to 2, so the radius is argument 3.
    blip.radius = c.Float(3);
    blip.sprite = 9;  // radar_radius_blip
    c.ReturnInt(w.AddBlip(blip));
}

void ForEntity(W &w, C &c) {
    const Entity *entity = w.Find(c.Int(0));
    // An entity that is not found makes no blip, and no result is written.
    if (entity == nullptr)
        return;
    Blip blip;
    blip.kind = KindOf(*entity);
    // Only the handle is kept. The blip's own position stays at its default, and the natives that
    // report a place ask w.BlipPosition instead of reading that field.
    blip.entity = entity->handle;
    c.ReturnInt(w.AddBlip(blip));
}

void Remove(W &w, C &c) {
    std::int32_t *handle = c.Pointer<std::int32_t>(0);
    // erase gives the number of blips it removed, so a handle that names no blip stops here and
    // the script's variable keeps its value.
    if (handle == nullptr || w.blips.erase(*handle) == 0)
        return;
    // This comparison has to come before the script's variable is cleared, since *handle is where
    // the removed number is held. Without the reset, IS_WAYPOINT_ACTIVE would go on answering true
    // for a blip that is gone.
    if (w.waypoint == *handle)
        w.waypoint = 0;
    *handle = 0;
}

// The next blip of that sprite in handle order, 0 when there is none.
std::int32_t BlipAfter(W &w, std::int32_t sprite, std::int32_t after) {
    // upper_bound finds the first handle greater than after, whether or not after still exists, so
    // a walk survives the removal of the blip it stood on. With blips 2, 5 and 7, of which 2 and 7
    // have the sprite, a walk gives 2, then 7, then 0. That 0 is stored in blipWalk too, so one
    // more GET_NEXT_BLIP_INFO_ID starts again at 2.
    for (auto it = w.blips.upper_bound(after); it != w.blips.end(); ++it)
        if (it->second.sprite == sprite)
            return it->first;
    return 0;
}

void SetName(W &w, C &c) {
    // The text is taken only once the blip is found. Without a takeText callback the name becomes
    // empty.
    if (Blip *blip = w.FindBlip(c.Int(0)))
        blip->name = w.takeText ? w.takeText() : std::string();
}

// For a handle that names no blip the setters do nothing and the getters write no result; only
// DOES_BLIP_EXIST answers, with false.
constexpr WorldNative kNatives[] = {
    {"ADD_BLIP_FOR_COORD", &ForCoord},
    {"ADD_BLIP_FOR_RADIUS", &ForRadius},
    {"ADD_BLIP_FOR_ENTITY", &ForEntity},
    {"REMOVE_BLIP", &Remove},
    {"DOES_BLIP_EXIST", [](W &w, C &c) { c.ReturnBool(w.FindBlip(c.Int(0)) != nullptr); }},
    {"GET_BLIP_FROM_ENTITY", [](W &w, C &c) {
         // The first match in handle order wins when an entity has several blips. The test against
         // 0 keeps a script that passes 0 from being given a blip that belongs to no entity.
         for (const auto &[handle, blip] : w.blips)
             if (blip.entity != 0 && blip.entity == c.Int(0)) return c.ReturnInt(handle);
     }},
    {"GET_BLIP_COORDS", [](W &w, C &c) {
         if (const Blip *b = w.FindBlip(c.Int(0)))
             c.ReturnVector(w.BlipPosition(*b));
     }},
    {"GET_BLIP_INFO_ID_COORD", [](W &w, C &c) {
         if (const Blip *b = w.FindBlip(c.Int(0)))
             c.ReturnVector(w.BlipPosition(*b));
     }},
    {"SET_BLIP_COORDS", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->position = c.Vector(1); }},
    {"GET_BLIP_INFO_ID_TYPE", [](W &w, C &c) {
         // The enumerator's value goes straight to the script, so renumbering BlipKind would
         // change what scripts see.
         if (const Blip *b = w.FindBlip(c.Int(0)))
             c.ReturnInt(static_cast<std::int32_t>(b->kind));
     }},
    {"GET_BLIP_INFO_ID_ENTITY_INDEX", [](W &w, C &c) {
         if (const Blip *b = w.FindBlip(c.Int(0)))
             c.ReturnInt(b->entity);
     }},
    {"GET_FIRST_BLIP_INFO_ID", [](W &w, C &c) { c.ReturnInt(w.blipWalk = BlipAfter(w, c.Int(0), 0)); }},
    // The walk goes on from the last blip that the script was given.
    {"GET_NEXT_BLIP_INFO_ID", [](W &w, C &c) { c.ReturnInt(w.blipWalk = BlipAfter(w, c.Int(0), w.blipWalk)); }},
    {"SET_BLIP_SPRITE", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->sprite = c.Int(1); }},
    {"GET_BLIP_SPRITE", [](W &w, C &c) { if (const Blip *b = w.FindBlip(c.Int(0))) c.ReturnInt(b->sprite); }},
    {"SET_BLIP_COLOUR", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->colour = c.Int(1); }},
    {"GET_BLIP_COLOUR", [](W &w, C &c) { if (const Blip *b = w.FindBlip(c.Int(0))) c.ReturnInt(b->colour); }},
    {"SET_BLIP_SCALE", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->scale = c.Float(1); }},
    {"SET_BLIP_ALPHA", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->alpha = c.Int(1); }},
    {"GET_BLIP_ALPHA", [](W &w, C &c) { if (const Blip *b = w.FindBlip(c.Int(0))) c.ReturnInt(b->alpha); }},
    {"SET_BLIP_DISPLAY", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->display = c.Int(1); }},
    {"SET_BLIP_AS_SHORT_RANGE", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->shortRange = c.Bool(1); }},
    {"SET_BLIP_ROUTE", [](W &w, C &c) { if (Blip *b = w.FindBlip(c.Int(0))) b->route = c.Bool(1); }},
    {"SET_BLIP_NAME_FROM_TEXT_FILE", [](W &w, C &c) {
         // The argument itself becomes the name; no text is looked up under it.
         if (Blip *b = w.FindBlip(c.Int(0)))
             b->name = std::string(c.Text(1));
     }},
    // BEGIN_TEXT_COMMAND_SET_BLIP_NAME and the components are the drawing's.
    {"_0xBC38B49BCB83BC9B", &SetName},  // END_TEXT_COMMAND_SET_BLIP_NAME
    {"IS_WAYPOINT_ACTIVE", [](W &w, C &c) { c.ReturnBool(w.waypoint != 0); }},
    {"SET_NEW_WAYPOINT", [](W &w, C &c) { w.SetWaypoint(c.Float(0), c.Float(1)); }},
    {"SET_WAYPOINT_OFF", [](W &w, C &) { w.ClearWaypoint(); }},
    {"_0xD8E694757BCEA8E9", [](W &w, C &) { w.ClearWaypoint(); }},  // DELETE_WAYPOINTS_FROM_THIS_PLAYER
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const WorldNative> BlipNatives() { return kNatives; }

}  // namespace tolvane::game
