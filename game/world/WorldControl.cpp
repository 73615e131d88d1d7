// gamesim's controls of the world, with C names that tolvane-game exports:
// spawn and move entities, set the waypoint and the clock, seat a ped, and
// read everything back as JSON. Each takes the lock that native calls take.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Joaat.h"
#include "NativeAnswers.h"
#include "WorldSnapshot.h"

using namespace tolvane::game;

namespace {

// The results that gamesim turns into exceptions.
enum : std::int32_t {
    // Zero is success and every failure is negative. tvworld_spawn returns either one of these
    // failures or the new handle through the same integer.
    kOk = 0,
    kNoWorld = -1,
    kNoEntity = -2,
    kUnknownKind = -3,
    kUnknownModel = -4,
    kWrongModel = -5,
    kNoVehicle = -6,
    kNoSeat = -7,
    kBadValue = -8,
};

// Finds the entity and runs the change while the access is still held, so the reference is used
// only under the lock. The change has no way to report failure: once the entity is found, the
// result is kOk.
template <typename Change>
std::int32_t WithEntity(std::int32_t handle, Change change) {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    Entity *entity = access.world->State().Find(handle);
    if (entity == nullptr)
        return kNoEntity;
    change(access.world->State(), *entity);
    return kOk;
}

}  // namespace

extern "C" {

// The JSON text's length; it is copied, with a NUL, when capacity allows.
std::size_t tvworld_snapshot(char *out, std::size_t capacity) {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return 0;
    const std::string text = WorldSnapshotJson(access.world->State(), access.unmodelled);
    // The strict comparison leaves room for the NUL: a text of 100 bytes needs a capacity of 101.
    // When it does not fit, nothing is written, yet the full length is still returned. A caller
    // can thus ask with a null buffer first, but should compare the length again after the second
    // call, as the world may have changed in between.
    if (out != nullptr && capacity > text.size())
        std::memcpy(out, text.c_str(), text.size() + 1);
    return text.size();
}

std::uint32_t tvworld_model_hash(const char *name) { return name != nullptr ? Joaat(name) : 0; }

// kind: "ped", "vehicle" or "prop". Not a mission entity unless asked: the
// game's own traffic and passers-by. The model need not be loaded.
std::int32_t tvworld_spawn(const char *kind, std::uint32_t model, float x, float y, float z, float heading,
                           int mission) {
    // A null kind becomes an empty name and is then refused as unknown.
    const std::string_view name = kind != nullptr ? kind : "";
    // Prop is also what any unknown name falls through to, so the check that follows must come
    // before entityKind is used.
    const EntityKind entityKind = name == "ped" ? EntityKind::Ped : name == "vehicle" ? EntityKind::Vehicle
                                                                                     : EntityKind::Prop;
    if (name != "ped" && name != "vehicle" && name != "prop")
        return kUnknownKind;
    // Kind and model are checked before the lock is taken, so a bad argument is reported even when
    // there is no world.
    const ModelInfo *info = FindModel(model);
    if (info == nullptr)
        return kUnknownModel;
    // The model has to match the kind, because later code picks what to read from an entity by its
    // kind.
    const bool fits = entityKind == EntityKind::Ped       ? IsPedKind(info->kind)
                      : entityKind == EntityKind::Vehicle ? IsVehicleKind(info->kind)
                                                          : info->kind == ModelKind::Prop;
    if (!fits)
        return kWrongModel;
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    // The handle is read from the new entity before the access is released on return.
    return access.world->State().Spawn(entityKind, *info, {x, y, z}, heading, mission != 0).handle;
}

std::int32_t tvworld_remove(std::int32_t handle) {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    return access.world->State().Remove(handle) ? kOk : kNoEntity;
}

std::int32_t tvworld_move(std::int32_t handle, float x, float y, float z) {
    return WithEntity(handle, [&](WorldState &w, Entity &e) {
        // A ped leaves its vehicle before it is moved. The position is assigned last, so the
        // requested one stands whatever PutOut leaves behind.
        if (e.kind == EntityKind::Ped)
            w.PutOut(e);
        e.position = {x, y, z};
    });
}

std::int32_t tvworld_set_heading(std::int32_t handle, float heading) {
    // Brings the angle into the range from 0 up to but not including 360: -90 becomes 270, and a
    // value that is not finite becomes 0.
    return WithEntity(handle, [&](WorldState &, Entity &e) { e.heading = NormalisedHeading(heading); });
}

std::int32_t tvworld_set_velocity(std::int32_t handle, float x, float y, float z) {
    return WithEntity(handle, [&](WorldState &, Entity &e) { e.velocity = {x, y, z}; });
}

std::int32_t tvworld_set_health(std::int32_t handle, std::int32_t health) {
    // Negative health is stored as 0, but there is no upper limit, so a value above maxHealth is
    // kept.
    return WithEntity(handle, [&](WorldState &, Entity &e) { e.health = health < 0 ? 0 : health; });
}

// seat -1 is the driver's, -2 the first free one.
std::int32_t tvworld_put_in_vehicle(std::int32_t ped, std::int32_t vehicle, std::int32_t seat) {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    WorldState &w = access.world->State();
    // Both lookups ask for a kind, so a vehicle's handle passed as the ped counts as not found.
    // When both handles are wrong, the ped is the one reported.
    Entity *p = w.Find(ped, EntityKind::Ped);
    Entity *v = w.Find(vehicle, EntityKind::Vehicle);
    if (p == nullptr)
        return kNoEntity;
    if (v == nullptr)
        return kNoVehicle;
    return w.Seat(*p, *v, seat) ? kOk : kNoSeat;
}

std::int32_t tvworld_take_out_of_vehicle(std::int32_t ped) {
    return WithEntity(ped, [](WorldState &w, Entity &e) { w.PutOut(e); });
}

std::int32_t tvworld_set_waypoint(float x, float y) {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    access.world->State().SetWaypoint(x, y);
    return kOk;
}

std::int32_t tvworld_clear_waypoint() {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    access.world->State().ClearWaypoint();
    return kOk;
}

std::int32_t tvworld_set_clock(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    // The state judges the time itself; a refusal comes back as kBadValue.
    return access.world->State().SetClock(hours, minutes, seconds) ? kOk : kBadValue;
}

std::int32_t tvworld_advance_clock(std::int32_t minutes) {
    // The clock only goes forward here; 0 is accepted.
    if (minutes < 0)
        return kBadValue;
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    // The LL suffix makes the product 64-bit. In 32 bits it would overflow from 35792 minutes on,
    // a little under 25 days.
    access.world->State().AdvanceClock(minutes * 60000LL);
    return kOk;
}

std::int32_t tvworld_set_weather(const char *name) {
    // A null name becomes hash 0 and goes through the same lookup as any other name. The lookup
    // comes before the lock, so an unknown weather is reported even without a world.
    const std::uint32_t hash = name != nullptr ? Joaat(name) : 0;
    if (WeatherName(hash) == nullptr)
        return kBadValue;
    WorldAccess access = AccessWorld();
    if (access.world == nullptr)
        return kNoWorld;
    access.world->State().SetWeatherNow(hash);
    return kOk;
}

}
