#include "PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "Terrain.h"

namespace tolvane::game {
namespace {

constexpr float kWalk = 1.5f, kRunSpeed = 5.0f;        // metres per second
constexpr float kTurnOnFoot = 120.0f;                  // degrees per second
constexpr float kAcceleration = 6.0f, kBraking = 12.0f;  // metres per second, per second
constexpr float kTopSpeed = 45.0f, kReverseSpeed = 8.0f;
constexpr float kSteering = 60.0f;                     // degrees per second at speed
constexpr float kEnterReach = 6.0f;                    // metres

Entity *NearestVehicle(WorldState &w, Vec3 at) {
    Entity *nearest = nullptr;
    float best = kEnterReach;
    for (auto &[handle, entity] : w.entities) {
        // A locked vehicle (the game's lock states 2, 3, 4 and 10) keeps the player out.
        const std::int32_t lock = entity.vehicle.doorLock;
        if (entity.kind != EntityKind::Vehicle || lock == 2 || lock == 3 || lock == 4 || lock == 10)
            continue;
        const float distance = Distance(entity.position, at);
        if (distance <= best) {
            best = distance;
            nearest = &entity;
        }
    }
    return nearest;
}

void Drive(Entity &vehicle, float seconds, bool forward, bool back, int turn) {
    const Vec3 ahead = HeadingDirection(vehicle.heading);
    float speed = Dot(vehicle.velocity, ahead);
    if (forward) {
        vehicle.vehicle.engineRunning = true;  // pressing on starts the engine, as in the game
        speed = std::min(kTopSpeed, speed + kAcceleration * seconds);
    } else if (back) {
        speed = speed > 0 ? std::max(0.0f, speed - kBraking * seconds)
                          : std::max(-kReverseSpeed, speed - kAcceleration * seconds);
    }
    // Steering turns a moving vehicle only, more the faster it goes.
    const float grip = std::min(1.0f, std::abs(speed) / 10.0f);
    vehicle.heading = NormalisedHeading(vehicle.heading + static_cast<float>(turn) * kSteering * grip * seconds *
                                                              (speed < 0 ? -1.0f : 1.0f));
    vehicle.velocity = HeadingDirection(vehicle.heading) * speed + Vec3{0, 0, vehicle.velocity.z};
}

}  // namespace

void PlayerInput::Step(WorldState &w, float seconds) {
    const Controls &k = w.controls;
    // A control that a script disabled in the last frame does not move the player.
    auto held = [&k](std::int32_t control) { return k.Down(control) && k.EnabledForMovement(control); };
    auto pressed = [&](std::int32_t control) { return held(control) && !k.WasDown(control); };
    Entity &ped = w.PlayerPed();
    if (!w.player.control || WorldState::IsDead(ped) || seconds <= 0)
        return;

    if (Entity *vehicle = w.Find(ped.ped.vehicle)) {
        if (pressed(kVehicleExit)) {
            w.PutOut(ped);
            return;
        }
        const int turn = (held(kVehicleMoveLeftOnly) ? 1 : 0) - (held(kVehicleMoveRightOnly) ? 1 : 0);
        if (ped.ped.seat == -1 && !vehicle->frozen)
            Drive(*vehicle, seconds, held(kVehicleAccelerate), held(kVehicleBrake), turn);
        return;
    }
    if (pressed(kEnter)) {
        if (Entity *vehicle = NearestVehicle(w, ped.position)) {
            if (!w.Seat(ped, *vehicle, -1))
                w.Seat(ped, *vehicle, -2);
            return;
        }
    }
    const int turn = (held(kMoveLeftOnly) ? 1 : 0) - (held(kMoveRightOnly) ? 1 : 0);
    ped.heading = NormalisedHeading(ped.heading + static_cast<float>(turn) * kTurnOnFoot * seconds);
    const bool forward = held(kMoveUpOnly), back = held(kMoveDownOnly);
    if (forward || back) {
        const float speed = held(kSprint) ? kRunSpeed : kWalk;
        ped.velocity = HeadingDirection(ped.heading) * (forward ? speed : -kWalk);
        ped.ped.walking = true;
        walking_ = true;
    } else if (walking_) {
        ped.velocity = {};  // stops when the keys are let go
        walking_ = false;
    }
}

}  // namespace tolvane::game
