/*
 * Turns the state of the keyboard into answers about controls. BeginFrame copies all key states
 * once and moves the previous keys and disabled controls one frame back; the queries then read
 * those copies through the kKeys table, so the key state they see cannot change in the middle of a
 * frame. It has to run once per frame before the queries: a second run would make the previous
 * keys equal to the current ones and lose the presses between them. A control without a row in the
 * table reads as up, except for the two movement axes, which Down and Normal build from their
 * single directions.
 */
#include "Controls.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "tolvane/KeyState.h"

namespace tolvane::game {
namespace {

// These codes index the key bitsets and go to platform::IsKeyDown, so they must stay below 256.
// Letters in the table use their character value, as 'W' is 87.
constexpr int kShift = 0x10, kSpace = 0x20, kReturn = 0x0D, kBackspace = 0x08, kEscape = 0x1B;
constexpr int kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27;

// The keyboard's keys of each control, as the game's PC defaults have them.
constexpr struct {
    // A control may have several rows, as kFrontendPause has for P and escape, and a key may serve
    // several controls, as W does on foot and in a vehicle.
    std::int32_t control;
    int key;
} kKeys[] = {
    {kSprint, kShift},          {kJump, kSpace},          {kEnter, 'F'},            {kLookBehind, 'C'},
    {kMoveUpOnly, 'W'},         {kMoveDownOnly, 'S'},     {kMoveLeftOnly, 'A'},     {kMoveRightOnly, 'D'},
    {kContext, 'E'},            {kVehicleMoveLeftOnly, 'A'}, {kVehicleMoveRightOnly, 'D'},
    {kVehicleAccelerate, 'W'},  {kVehicleBrake, 'S'},     {kVehicleExit, 'F'},      {kVehicleHandbrake, kSpace},
    {kPhoneUp, kUp},            {kPhoneDown, kDown},      {kPhoneLeft, kLeft},      {kPhoneRight, kRight},
    {kPhoneSelect, kReturn},    {kPhoneCancel, kBackspace}, {kFrontendUp, kUp},     {kFrontendDown, kDown},
    {kFrontendLeft, kLeft},     {kFrontendRight, kRight}, {kFrontendRdown, kReturn}, {kFrontendRright, kBackspace},
    {kFrontendPause, 'P'},      {kFrontendPause, kEscape}, {kFrontendAccept, kReturn}, {kFrontendCancel, kBackspace},
    {kFrontendCancel, kEscape},
};

}  // namespace

void Controls::BeginFrame() {
    // Must come before the loop overwrites keys_, or WasDown would repeat Down.
    previousKeys_ = keys_;
    for (int key = 0; key < 256; ++key)
        keys_[static_cast<std::size_t>(key)] = platform::IsKeyDown(key);
    disabledBefore_ = std::move(disabled_);
    // A set that was moved from has no guaranteed contents, so it is cleared explicitly.
    disabled_.clear();
    // The flag is dropped each frame, so a script has to disable the controls again in every frame
    // it wants them off.
    allDisabledBefore_ = std::exchange(allDisabled_, false);
}

bool Controls::AnyKey(const std::bitset<256> &keys, std::int32_t control) {
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const auto &entry) {
        return entry.control == control && keys[static_cast<std::size_t>(entry.key)];
    });
}

bool Controls::Down(std::int32_t control) const {
    // Either direction makes the axis count as down, even when both are held and Normal gives 0.
    if (control == kMoveLeftRight)
        return Down(kMoveLeftOnly) || Down(kMoveRightOnly);
    if (control == kMoveUpDown)
        return Down(kMoveUpOnly) || Down(kMoveDownOnly);
    return AnyKey(keys_, control);
}

bool Controls::WasDown(std::int32_t control) const { return AnyKey(previousKeys_, control); }

bool Controls::Enabled(std::int32_t control) const { return !allDisabled_ && !disabled_.contains(control); }

bool Controls::EnabledForMovement(std::int32_t control) const {
    return !allDisabledBefore_ && !disabledBefore_.contains(control);
}

float Controls::Normal(std::int32_t control) const {
    // Opposite keys cancel out: D alone gives 1, A alone 0 - 1 = -1, both together 0.
    if (control == kMoveLeftRight)
        return (Down(kMoveRightOnly) ? 1.0f : 0.0f) - (Down(kMoveLeftOnly) ? 1.0f : 0.0f);
    if (control == kMoveUpDown)
        return (Down(kMoveDownOnly) ? 1.0f : 0.0f) - (Down(kMoveUpOnly) ? 1.0f : 0.0f);
    return Down(control) ? 1.0f : 0.0f;
}

}  // namespace tolvane::game
