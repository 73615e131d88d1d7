// The game's controls (INPUT_*), answered from the keyboard: each control
// has the keys that the game's PC defaults give it. The keys are taken once
// per frame, before the scripts run; a control disabled by a script counts
// as up for that frame's script queries and for the player's movement in
// the next frame, as the game applies it after the scripts.
#pragma once

#include <bitset>
#include <cstdint>
#include <set>

namespace tolvane::game {

// The controls that the keyboard drives, by the game's numbers.
enum Control : std::int32_t {
    kSprint = 21, kJump = 22, kEnter = 23, kLookBehind = 26, kMoveLeftRight = 30, kMoveUpDown = 31,
    kMoveUpOnly = 32, kMoveDownOnly = 33, kMoveLeftOnly = 34, kMoveRightOnly = 35, kContext = 51,
    kVehicleMoveLeftOnly = 63, kVehicleMoveRightOnly = 64, kVehicleAccelerate = 71, kVehicleBrake = 72,
    kVehicleExit = 75, kVehicleHandbrake = 76, kPhoneUp = 172, kPhoneDown = 173, kPhoneLeft = 174,
    kPhoneRight = 175, kPhoneSelect = 176, kPhoneCancel = 177, kFrontendDown = 187, kFrontendUp = 188,
    kFrontendLeft = 189, kFrontendRight = 190, kFrontendRdown = 191, kFrontendRright = 194,
    kFrontendPause = 199, kFrontendAccept = 201, kFrontendCancel = 202,
};

class Controls {
public:
    // At the start of a frame: takes the keys, forgets this frame's disabled
    // controls and keeps them for the movement.
    void BeginFrame();

    bool Down(std::int32_t control) const;       // whatever is disabled
    bool WasDown(std::int32_t control) const;    // at the frame before
    bool Enabled(std::int32_t control) const;    // not disabled in this frame
    bool EnabledForMovement(std::int32_t control) const;  // not disabled in the last frame
    // -1 .. 1 for the axes (left/up negative), 0 or 1 for the others.
    float Normal(std::int32_t control) const;

    void Disable(std::int32_t control) { disabled_.insert(control); }
    void Enable(std::int32_t control) { disabled_.erase(control); }
    void DisableAll() { allDisabled_ = true; }
    void EnableAll() {
        allDisabled_ = false;
        disabled_.clear();
    }

private:
    static bool AnyKey(const std::bitset<256> &keys, std::int32_t control);

    std::bitset<256> keys_, previousKeys_;
    std::set<std::int32_t> disabled_, disabledBefore_;
    bool allDisabled_ = false, allDisabledBefore_ = false;
};

}  // namespace tolvane::game
