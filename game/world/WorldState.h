// The state of the simulated world, and the rules that keep it consistent:
// entities and their seats, the player, model streaming, the clock and the
// weather, blips, cameras and pending probes. The natives' handlers
// (*Natives.cpp) read and change it; World steps it once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Controls.h"
#include "ModelTable.h"
#include "Vec3.h"

namespace tolvane::game {

// The game's entity type numbers (GET_ENTITY_TYPE).
enum class EntityKind : std::uint8_t { Ped = 1, Vehicle = 2, Prop = 3 };

const char *EntityKindName(EntityKind kind);

inline constexpr std::uint32_t kUnarmed = 0xA2719263;  // WEAPON_UNARMED

struct PedPart {
    std::int32_t armour = 0;
    std::int32_t vehicle = 0;  // the vehicle it sits in, 0 on foot
    std::int32_t seat = 0;
    std::int32_t lastVehicle = 0;
    std::int32_t group = 0;  // 0: none
    bool neverLeavesGroup = false;
    std::map<std::uint32_t, std::int32_t> weapons;  // weapon hash to ammunition
    std::uint32_t selectedWeapon = kUnarmed;
    std::int32_t follows = 0;  // the entity it follows, 0 none
    Vec3 followOffset;
    bool walking = false;  // set by this frame's following
};

struct VehiclePart {
    bool engineRunning = false;
    float engineHealth = 1000, bodyHealth = 1000, petrolTankHealth = 1000, dirt = 0;
    std::int32_t primaryColour = 0, secondaryColour = 0;
    std::int32_t customPrimary = -1, customSecondary = -1;  // 0xRRGGBB, -1 none
    std::int32_t doorLock = 1;                              // the game's lock states; 1 unlocked
    std::string plate;
    std::vector<std::int32_t> seats;  // index seat + 1 (driver first), ped handle or 0
};

struct Entity {
    std::int32_t handle = 0;
    EntityKind kind = EntityKind::Prop;
    const ModelInfo *model = nullptr;
    Vec3 position;
    float heading = 0, pitch = 0, roll = 0;
    Vec3 velocity;
    std::int32_t health = 0, maxHealth = 0;
    bool frozen = false, mission = false, noLongerNeeded = false, visible = true, invincible = false;
    bool explosionProof = false;
    PedPart ped;
    VehiclePart vehicle;
};

struct PlayerState {
    std::int32_t wantedLevel = 0;
    std::int32_t pendingWantedLevel = -1;  // applied at the next frame; -1 none
    std::int32_t maxWantedLevel = 5;
    bool invincible = false, control = true;
};

struct ModelStreaming {
    std::uint32_t requestedAt = 0;  // frame
    bool loaded = false;
};

struct ClockState {
    std::int64_t dayMs = 12 * 3600 * 1000;  // game time of day
    std::int32_t dayOfWeek = 3;             // 0 Sunday
    bool paused = false;
};

// The game's weather types, by name; null for a hash that names none.
std::span<const char *const> WeatherNames();
const char *WeatherName(std::uint32_t hash);

struct WeatherState {
    std::uint32_t previous = 0, next = 0;  // hashes of the weather names
    float transition = 0;                  // 0 previous .. 1 next
    float transitionSeconds = 0;
    bool persist = false;
};

enum class BlipKind : std::uint8_t { Vehicle = 1, Ped = 2, Prop = 3, Coord = 4, Radius = 7 };

struct Blip {
    std::int32_t handle = 0;
    BlipKind kind = BlipKind::Coord;
    Vec3 position;  // for coordinate blips
    std::int32_t entity = 0;
    std::int32_t sprite = 1, colour = 0, alpha = 255, display = 2;
    float scale = 1.0f, radius = 0;
    bool shortRange = false, route = false;
    std::string name;
};

struct Camera {
    std::int32_t handle = 0;
    std::string name;
    Vec3 position, rotation;
    float fov = 50.0f;
    bool active = false;
};

struct Explosion {
    Vec3 position;
    std::int32_t type = 0;
};

struct Probe {
    Vec3 start, end;
    std::int32_t flags = 0, ignore = 0;
    std::uint32_t readyAt = 0;  // frame
};

struct ProbeHit {
    bool hit = false;
    Vec3 position, normal;
    std::int32_t entity = 0;
};

class WorldState;
// The first thing that the ray from start to end meets: the terrain (flag 1),
// vehicles (2), peds (4 or 8), props (16); ignore is an entity to pass through.
ProbeHit CastRay(const WorldState &world, Vec3 start, Vec3 end, std::int32_t flags, std::int32_t ignore);

class WorldState {
public:
    static constexpr std::int32_t kPlayer = 0;
    static constexpr std::int32_t kPlayerPed = 1;
    static constexpr std::int32_t kPlayerGroup = 1;
    static constexpr std::uint32_t kModelLoadFrames = 3;
    static constexpr std::int32_t kWaypointSprite = 8;
    static constexpr float kNearbyRadius = 100.0f;

    WorldState();

    Entity *Find(std::int32_t handle);
    const Entity *Find(std::int32_t handle) const;
    Entity *Find(std::int32_t handle, EntityKind kind);
    Entity &PlayerPed() { return entities.at(kPlayerPed); }

    // The entity is a mission entity when a script made it.
    Entity &Spawn(EntityKind kind, const ModelInfo &model, Vec3 position, float heading, bool mission);
    // Takes occupants out, removes its blips and forgets it; the player's ped stays.
    bool Remove(std::int32_t handle);

    // Seat -1 is the driver's; -2 asks for the first free seat. An occupant
    // of that seat is put out. False when the seat does not exist.
    bool Seat(Entity &ped, Entity &vehicle, std::int32_t seat);
    void PutOut(Entity &ped);
    Entity *Occupant(const Entity &vehicle, std::int32_t seat);

    Vec3 PositionOf(const Entity &entity) const;
    float HeadingOf(const Entity &entity) const;
    Vec3 VelocityOf(const Entity &entity) const;
    Vec3 Forward(const Entity &entity) const;
    static bool IsDead(const Entity &entity);

    // A released model stays loaded while an entity uses it.
    bool ModelLoaded(std::uint32_t hash) const;
    void RequestModel(std::uint32_t hash);
    void ReleaseModel(std::uint32_t hash);

    // Before a frame's scripts: Advance moves time on (clock, weather,
    // streaming, wanted level), Move then moves the entities by their
    // velocities and the followers after their leaders.
    void Advance(std::uint32_t frame, std::uint64_t gameTimeMs);
    void Move();

    void SetWaypoint(float x, float y);
    void ClearWaypoint();
    // False for a time outside the day, which the game ignores.
    bool SetClock(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
    // Moves the clock on (or back), counting the days of the week.
    void AdvanceClock(std::int64_t gameMs);
    void SetWeatherNow(std::uint32_t hash);

    std::int32_t AddBlip(Blip blip);
    Vec3 BlipPosition(const Blip &blip) const;
    Blip *FindBlip(std::int32_t handle);

    std::map<std::int32_t, Entity> entities;  // by handle, so that walks are in a stable order
    PlayerState player;
    std::map<std::uint32_t, ModelStreaming> models;  // requested and not released
    ClockState clock;
    WeatherState weather;
    std::map<std::int32_t, Blip> blips;
    std::int32_t waypoint = 0;   // its blip, 0 none
    std::int32_t blipWalk = 0;   // the last blip of GET_FIRST/NEXT_BLIP_INFO_ID
    std::map<std::int32_t, Camera> cameras;
    bool scriptCamerasRendered = false;
    std::map<std::int32_t, Probe> probes;
    std::vector<Explosion> explosions;  // this frame's
    Controls controls;
    // The text of the text command being built (the drawing composes it).
    std::function<std::string()> takeText;

    std::uint32_t frame = 0;
    std::uint64_t gameTimeMs = 0;
    float frameSeconds = 0;

    // Handles are counted up and never reused, so a stale one finds nothing.
    std::int32_t nextEntity = kPlayerPed + 1;
    std::int32_t nextBlip = 1;
    std::int32_t nextCamera = 1;
    std::int32_t nextProbe = 1;

private:
    void MoveFollowers(float seconds);
};

}  // namespace tolvane::game
