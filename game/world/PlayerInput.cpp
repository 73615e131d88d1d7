#include "PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "Terrain.h"
#include "tolvane/KeyState.h"

namespace tolvane::game {
namespace {

// The game's keys for moving: W forward, S back or brake, A and D turn,
// Shift runs, F gets in or out of the nearest vehicle.
constexpr int kForward = 'W', kBack = 'S', kLeft = 'A', kRight = 'D', kRun = 0x10, kEnter = 'F';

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
        if (entity.kind != EntityKind::Vehicle)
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
        speed = speed > 0 ? std::max(0.0f, speed - kBraking * seconds) : std::max(-kReverseSpeed, speed - kAcceleration * seconds);
    }
    // Steering turns a moving vehicle only, more the faster it goes.
    const float grip = std::min(1.0f, std::abs(speed) / 10.0f);
    vehicle.heading = NormalisedHeading(vehicle.heading + static_cast<float>(turn) * kSteering * grip * seconds *
                                                              (speed < 0 ? -1.0f : 1.0f));
    vehicle.velocity = HeadingDirection(vehicle.heading) * speed + Vec3{0, 0, vehicle.velocity.z};
}

}  // namespace

void PlayerInput::Step(WorldState &w, float seconds) {
    const bool enter = platform::IsKeyDown(kEnter);
    const bool enterPressed = enter && !enterWasDown_;
    enterWasDown_ = enter;
    Entity &ped = w.PlayerPed();
    if (!w.player.control || WorldState::IsDead(ped) || seconds <= 0)
        return;
    const bool forward = platform::IsKeyDown(kForward), back = platform::IsKeyDown(kBack);
    const int turn = (platform::IsKeyDown(kLeft) ? 1 : 0) - (platform::IsKeyDown(kRight) ? 1 : 0);

    if (Entity *vehicle = w.Find(ped.ped.vehicle)) {
        if (enterPressed) {
            w.PutOut(ped);
            return;
        }
        if (ped.ped.seat == -1 && !vehicle->frozen)
            Drive(*vehicle, seconds, forward, back, turn);
        return;
    }
    if (enterPressed) {
        if (Entity *vehicle = NearestVehicle(w, ped.position)) {
            if (!w.Seat(ped, *vehicle, -1))
                w.Seat(ped, *vehicle, -2);
            return;
        }
    }
    ped.heading = NormalisedHeading(ped.heading + static_cast<float>(turn) * kTurnOnFoot * seconds);
    if (forward || back) {
        const float speed = platform::IsKeyDown(kRun) ? kRunSpeed : kWalk;
        ped.velocity = HeadingDirection(ped.heading) * (forward ? speed : -kWalk);
        ped.ped.walking = true;
        walking_ = true;
    } else if (walking_) {
        ped.velocity = {};  // stops when the keys are let go
        walking_ = false;
    }
}

}  // namespace tolvane::game
