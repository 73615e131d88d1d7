/*
 * Keeps the simulated world's entities, seats, followers, clock, weather, models and blips
 * consistent as scripts and frames change them. Entities live in one map and refer to each other
 * by handle, so code looks a handle up again with Find and takes null to mean gone. A seat is
 * recorded twice, in the vehicle's seat list and in the ped, and Seat, PutOut and Remove change
 * both sides together. Advance must run before Move, because it sets the frameSeconds that
 * movement is scaled by. MoveFollowers sets velocities first, and the loop in Move then applies
 * them.
 */
#include "WorldState.h"

#include <algorithm>
#include <cstdio>

#include "Joaat.h"
#include "Terrain.h"

namespace tolvane::game {
namespace {

constexpr std::int32_t kPedHealth = 200;
constexpr std::int32_t kPedDeathHealth = 100;  // the game's peds die at 100
constexpr std::int32_t kThingHealth = 1000;
constexpr float kWalk = 1.5f, kRun = 5.0f;     // metres per second
constexpr float kFollowNear = 1.0f, kFollowFar = 6.0f;
constexpr float kBoardReach = 10.0f;  // how near a group member gets in with the player
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr std::int64_t kGameMsPerRealMs = 30;  // a game minute per 2 s

// Handle 42 gives TOLV0042; the remainder keeps the number at four digits, so handles 10000 apart
// share a plate.
std::string DefaultPlate(std::int32_t handle) {
    char plate[16];
    std::snprintf(plate, sizeof plate, "TOLV%04d", handle % 10000);
    return plate;
}

}  // namespace

const char *EntityKindName(EntityKind kind) {
    switch (kind) {
    case EntityKind::Ped:
        return "ped";
    case EntityKind::Vehicle:
        return "vehicle";
    case EntityKind::Prop:
        break;
    }
    return "prop";
}

WorldState::WorldState() {
    const ModelInfo &michael = *FindModel(Joaat("player_zero"));
    // The player starts on the ground near the origin, facing north.
    const Vec3 start{100.0f, 200.0f, GroundHeight(100.0f, 200.0f) + 1.0f};
    Entity &ped = entities[kPlayerPed];
    ped.handle = kPlayerPed;
    ped.kind = EntityKind::Ped;
    ped.model = &michael;
    ped.position = start;
    ped.health = ped.maxHealth = kPedHealth;
    ped.ped.group = kPlayerGroup;
    weather.previous = weather.next = Joaat("CLEAR");
}

Entity *WorldState::Find(std::int32_t handle) {
    auto found = entities.find(handle);
    return found == entities.end() ? nullptr : &found->second;
}

const Entity *WorldState::Find(std::int32_t handle) const {
    auto found = entities.find(handle);
    return found == entities.end() ? nullptr : &found->second;
}

Entity *WorldState::Find(std::int32_t handle, EntityKind kind) {
    Entity *entity = Find(handle);
    return entity != nullptr && entity->kind == kind ? entity : nullptr;
}

// The returned reference stays valid while other entities come and go, since a std::map does not
// move its elements. The model is kept by pointer and must outlive the entity.
Entity &WorldState::Spawn(EntityKind kind, const ModelInfo &model, Vec3 position, float heading, bool mission) {
    const std::int32_t handle = nextEntity++;
    Entity &entity = entities[handle];
    entity.handle = handle;
    entity.kind = kind;
    entity.model = &model;
    entity.position = position;
    entity.heading = NormalisedHeading(heading);
    entity.mission = mission;
    entity.health = entity.maxHealth = kind == EntityKind::Ped ? kPedHealth : kThingHealth;
    if (kind == EntityKind::Vehicle) {
        // Even a model listed with no seats gets one, so index 0, the driver's, exists here
        // whatever the table says.
        entity.vehicle.seats.assign(static_cast<std::size_t>(std::max(model.seats, 1)), 0);
        entity.vehicle.plate = DefaultPlate(handle);
        entity.vehicle.primaryColour = handle * 7 % 160;
        entity.vehicle.secondaryColour = handle * 13 % 160;
    }
    return entity;
}

bool WorldState::Remove(std::int32_t handle) {
    Entity *entity = Find(handle);
    if (entity == nullptr || handle == kPlayerPed)
        return false;
    // Occupants leave while the vehicle is still in the map, because PutOut looks it up to place
    // them beside it.
    if (entity->kind == EntityKind::Vehicle) {
        for (std::int32_t occupant : entity->vehicle.seats)
            if (Entity *ped = Find(occupant))
                PutOut(*ped);
    } else if (entity->kind == EntityKind::Ped) {
        PutOut(*entity);
    }
    for (auto it = blips.begin(); it != blips.end();)
        it = it->second.entity == handle ? blips.erase(it) : std::next(it);
    // PutOut leaves lastVehicle set, so it is cleared here along with the links of those who
    // follow the removed entity.
    for (auto &[other, follower] : entities) {
        if (follower.ped.follows == handle)
            follower.ped.follows = 0;
        if (follower.ped.lastVehicle == handle)
            follower.ped.lastVehicle = 0;
    }
    // Last, because entity points into this map.
    entities.erase(handle);
    return true;
}

Entity *WorldState::Occupant(const Entity &vehicle, std::int32_t seat) {
    // Seat -1 maps to index 0. An empty seat holds 0, which no entity has as its handle, so Find
    // returns null for it.
    const std::size_t index = static_cast<std::size_t>(seat + 1);
    if (seat < -1 || index >= vehicle.vehicle.seats.size())
        return nullptr;
    return Find(vehicle.vehicle.seats[index]);
}

bool WorldState::Seat(Entity &ped, Entity &vehicle, std::int32_t seat) {
    auto &seats = vehicle.vehicle.seats;
    if (seat == -2) {
        auto free = std::find(seats.begin(), seats.end(), 0);
        if (free == seats.end())
            return false;
        seat = static_cast<std::int32_t>(free - seats.begin()) - 1;
    }
    const std::size_t index = static_cast<std::size_t>(seat + 1);
    if (seat < -1 || index >= seats.size())
        return false;
    if (seats[index] == ped.handle)
        return true;
    if (Entity *occupant = Find(seats[index]))
        PutOut(*occupant);
    // Must come before the seat is written: when the ped only changes seats within this vehicle,
    // PutOut clears the seats holding its handle and would wipe the new one.
    PutOut(ped);
    seats[index] = ped.handle;
    ped.ped.vehicle = vehicle.handle;
    ped.ped.seat = seat;
    ped.ped.lastVehicle = vehicle.handle;
    ped.velocity = {};
    return true;
}

// Out on the driver's side, on the ground.
void WorldState::PutOut(Entity &ped) {
    Entity *vehicle = Find(ped.ped.vehicle);
    if (vehicle == nullptr) {
        ped.ped.vehicle = 0;
        return;
    }
    for (std::int32_t &occupant : vehicle->vehicle.seats)
        if (occupant == ped.handle)
            occupant = 0;
    // The model's least x is its left edge, so with -1.0 the ped lands 1.8 m left of the vehicle's
    // position, turned with its heading.
    const Vec3 side = RotateByHeading({vehicle->model->minimum.x - 0.8f, 0, 0}, vehicle->heading);
    const Vec3 at = vehicle->position + side;
    // Subtracting the model's lowest z puts the feet, not the origin, on the ground: with -1.0 the
    // origin ends 1 m above it.
    ped.position = {at.x, at.y, GroundHeight(at.x, at.y) - ped.model->minimum.z};
    ped.heading = vehicle->heading;
    ped.velocity = {};  // it stands where it got out
    ped.ped.vehicle = 0;
    ped.ped.seat = 0;
}

// A seated ped's own position is not moved while it rides, so the vehicle's stands in for it;
// HeadingOf and VelocityOf do likewise.
Vec3 WorldState::PositionOf(const Entity &entity) const {
    if (entity.kind == EntityKind::Ped)
        if (const Entity *vehicle = Find(entity.ped.vehicle))
            return vehicle->position;
    return entity.position;
}

float WorldState::HeadingOf(const Entity &entity) const {
    if (entity.kind == EntityKind::Ped)
        if (const Entity *vehicle = Find(entity.ped.vehicle))
            return vehicle->heading;
    return entity.heading;
}

Vec3 WorldState::VelocityOf(const Entity &entity) const {
    if (entity.kind == EntityKind::Ped)
        if (const Entity *vehicle = Find(entity.ped.vehicle))
            return vehicle->frozen ? Vec3{} : vehicle->velocity;
    return entity.frozen ? Vec3{} : entity.velocity;
}

Vec3 WorldState::Forward(const Entity &entity) const {
    const float pitch = entity.pitch / kDegrees;
    const Vec3 flat = HeadingDirection(HeadingOf(entity));
    return {flat.x * std::cos(pitch), flat.y * std::cos(pitch), std::sin(pitch)};
}

bool WorldState::IsDead(const Entity &entity) {
    // A ped spawned with 200 health is dead after losing 100, while vehicles and props last down
    // to 0.
    return entity.health <= (entity.kind == EntityKind::Ped ? kPedDeathHealth : 0);
}

bool WorldState::ModelLoaded(std::uint32_t hash) const {
    auto found = models.find(hash);
    if (found != models.end() && found->second.loaded)
        return true;
    return std::any_of(entities.begin(), entities.end(),
                       [hash](const auto &entry) { return entry.second.model->hash == hash; });
}

void WorldState::RequestModel(std::uint32_t hash) {
    if (FindModel(hash) == nullptr)
        return;
    // try_emplace keeps an existing entry, so a script asking again each frame does not restart
    // the wait.
    models.try_emplace(hash, ModelStreaming{frame, false});
}

void WorldState::ReleaseModel(std::uint32_t hash) { models.erase(hash); }

void WorldState::Advance(std::uint32_t next, std::uint64_t timeMs) {
    // No time passes on the first call, when frame is still 0, or when the given time is not later
    // than the last; the unsigned subtraction would wrap if time went back.
    const std::uint64_t elapsedMs = timeMs > gameTimeMs && frame != 0 ? timeMs - gameTimeMs : 0;
    frame = next;
    gameTimeMs = timeMs;
    frameSeconds = static_cast<float>(elapsedMs) / 1000.0f;
    controls.BeginFrame();
    explosions.clear();

    if (!clock.paused)
        AdvanceClock(static_cast<std::int64_t>(elapsedMs) * kGameMsPerRealMs);
    if (weather.transitionSeconds > 0 && weather.transition < 1) {
        weather.transition = std::min(1.0f, weather.transition + frameSeconds / weather.transitionSeconds);
        if (weather.transition >= 1) {
            weather.previous = weather.next;
            weather.transition = 0;
            weather.transitionSeconds = 0;
        }
    }
    // A model requested in frame 10 is ready when frame 13 begins.
    for (auto &[hash, streaming] : models)
        if (!streaming.loaded && frame >= streaming.requestedAt + kModelLoadFrames)
            streaming.loaded = true;
    if (player.pendingWantedLevel >= 0) {
        player.wantedLevel = player.pendingWantedLevel;
        player.pendingWantedLevel = -1;
    }

}

void WorldState::Move() {
    MoveFollowers(frameSeconds);
    for (auto &[handle, entity] : entities) {
        if (entity.frozen || (entity.kind == EntityKind::Ped && entity.ped.vehicle != 0))
            continue;
        entity.position = entity.position + entity.velocity * frameSeconds;
        if (entity.ped.walking) {  // feet on the ground
            entity.position.z = GroundHeight(entity.position.x, entity.position.y) - entity.model->minimum.z;
            entity.ped.walking = false;
        }
    }
}

// A ped that follows another walks to its place beside it, or runs when far
// behind; a member of the player's group follows the player. Sets the
// velocity that the frame's movement then applies.
void WorldState::MoveFollowers(float seconds) {
    const Entity &player = PlayerPed();
    Entity *ride = Find(player.ped.vehicle, EntityKind::Vehicle);
    for (auto &[handle, ped] : entities) {
        if (ped.kind != EntityKind::Ped || IsDead(ped) || handle == kPlayerPed)
            continue;
        // The player's group rides along: its members get in when the player
        // sits in a vehicle near them, and out when the player gets out.
        if (ped.ped.group == kPlayerGroup && ped.ped.follows == 0) {
            // A full vehicle makes Seat return false, and the member goes on following on foot.
            if (ride != nullptr && ped.ped.vehicle == 0 && Distance(ped.position, ride->position) < kBoardReach)
                Seat(ped, *ride, -2);
            else if (ride == nullptr && ped.ped.vehicle != 0 && ped.ped.vehicle == player.ped.lastVehicle)
                PutOut(ped);
        }
        if (ped.ped.vehicle != 0)
            continue;
        std::int32_t leader = ped.ped.follows;
        Vec3 offset = ped.ped.followOffset;
        // A leader set in follows outranks the group. Group members without one aim for a place 1
        // m to the player's right and 1.5 m behind.
        if (leader == 0 && ped.ped.group == kPlayerGroup) {
            leader = kPlayerPed;
            offset = {1.0f, -1.5f, 0.0f};
        }
        const Entity *target = Find(leader);
        if (target == nullptr)
            continue;
        const Vec3 goal = PositionOf(*target) + RotateByHeading(offset, HeadingOf(*target));
        Vec3 way = goal - ped.position;
        way.z = 0;
        const float distance = Length(way);
        // Stops the ped once it is within a metre, and also keeps zero out of the divisions by
        // seconds and distance below.
        if (distance < kFollowNear || seconds <= 0) {
            ped.velocity = {};
            continue;
        }
        // The cap at distance / seconds stops the ped from overshooting: 2 m away in a 2 second
        // step, it moves at 1 m/s, not 1.5.
        const float speed = std::min(distance > kFollowFar ? kRun : kWalk, distance / seconds);
        ped.velocity = way * (speed / distance);
        // Headings grow counter-clockwise from north (+y): a way of (-1, 0), due west, gives 90.
        ped.heading = NormalisedHeading(std::atan2(-way.x, way.y) * kDegrees);
        ped.ped.walking = true;
    }
}

void WorldState::SetWaypoint(float x, float y) {
    // Reuses the waypoint's blip while it exists, so its handle stays the same for whoever holds
    // it.
    if (Blip *old = FindBlip(waypoint))
        old->position = {x, y, 0};
    else {
        Blip blip;
        blip.position = {x, y, 0};
        blip.sprite = kWaypointSprite;
        waypoint = AddBlip(std::move(blip));
    }
}

void WorldState::ClearWaypoint() {
    blips.erase(waypoint);
    waypoint = 0;
}

bool WorldState::SetClock(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return false;
    // 13:30:15 becomes 48615000; the day of the week is left alone.
    clock.dayMs = ((hours * 60LL + minutes) * 60 + seconds) * 1000;
    return true;
}

void WorldState::AdvanceClock(std::int64_t gameMs) {
    std::int64_t total = clock.dayMs + gameMs;
    std::int64_t days = total / kDayMs;
    total %= kDayMs;
    // Division truncates towards zero, so a negative total needs one more day borrowed. Going back
    // two hours from 01:00 on Sunday gives -3600000 and 0 days, corrected to 82800000 (23:00) and
    // -1 day, and the double remainder below turns day -1 into 6, Saturday.
    if (total < 0) {
        total += kDayMs;
        --days;
    }
    clock.dayMs = total;
    clock.dayOfWeek = static_cast<std::int32_t>(((clock.dayOfWeek + days) % 7 + 7) % 7);
}

void WorldState::SetWeatherNow(std::uint32_t hash) {
    weather.previous = weather.next = hash;
    weather.transition = weather.transitionSeconds = 0;
}

std::int32_t WorldState::AddBlip(Blip blip) {
    blip.handle = nextBlip++;
    const std::int32_t handle = blip.handle;
    blips.emplace(handle, std::move(blip));
    return handle;
}

Blip *WorldState::FindBlip(std::int32_t handle) {
    auto found = blips.find(handle);
    return found == blips.end() ? nullptr : &found->second;
}

Vec3 WorldState::BlipPosition(const Blip &blip) const {
    // A blip on an entity tracks it, even inside a vehicle; when the lookup finds nothing, the
    // stored coordinates are used.
    if (const Entity *entity = Find(blip.entity))
        return PositionOf(*entity);
    return blip.position;
}

}  // namespace tolvane::game
