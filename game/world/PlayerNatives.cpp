// The one player: its ped, name, colour, wanted level, invincibility,
// control and group.
#include <algorithm>

#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

constexpr char kPlayerName[] = "Tolvane";
constexpr char kInvalidPlayerName[] = "**Invalid**";

// For natives whose argument 0 is a player number. SET_MAX_WANTED_LEVEL does not use it, because
// its argument 0 is the level.
bool IsPlayer(C &c) { return c.Int(0) == W::kPlayer; }

// The level is taken at the start of the next frame, unless _NOW follows.
void SetWanted(W &w, C &c) {
    // The limit is the current maximum: with a maximum of 3, a request for 5 waits as 3.
    if (IsPlayer(c))
        w.player.pendingWantedLevel = std::clamp(c.Int(1), 0, w.player.maxWantedLevel);
}

// Takes the waiting level at once. -1 means that none waits, while 0 is a real request to drop the
// level, hence the test for >= 0. The mark is then reset, so a second call changes nothing.
void SetWantedNow(W &w, C &c) {
    if (IsPlayer(c) && w.player.pendingWantedLevel >= 0) {
        w.player.wantedLevel = w.player.pendingWantedLevel;
        w.player.pendingWantedLevel = -1;
    }
}

void GetColour(W &, C &c) {
    const std::int32_t colour[3] = {93, 182, 229};
    // Arguments 1 to 3 are the outputs for red, green and blue. For another player number they are
    // set to 0 rather than left alone.
    for (std::uint32_t i = 0; i < 3; ++i)
        Put(c.Pointer<std::int32_t>(1 + i), IsPlayer(c) ? colour[i] : 0);
}

// Swaps the model of the existing ped, so its handle stays the same and scripts can go on using
// it. The model must be of a ped kind and loaded; otherwise the old one stays.
void SetModel(W &w, C &c) {
    const ModelInfo *model = FindModel(c.Unsigned(1));
    if (IsPlayer(c) && model != nullptr && IsPedKind(model->kind) && w.ModelLoaded(model->hash))
        w.PlayerPed().model = model;
}

constexpr WorldNative kNatives[] = {
    {"PLAYER_ID", [](W &, C &c) { c.ReturnInt(W::kPlayer); }},
    {"PLAYER_PED_ID", [](W &, C &c) { c.ReturnInt(W::kPlayerPed); }},
    {"GET_PLAYER_PED", [](W &, C &c) { c.ReturnInt(IsPlayer(c) ? W::kPlayerPed : 0); }},
    {"GET_PLAYER_PED_SCRIPT_INDEX", [](W &, C &c) { c.ReturnInt(IsPlayer(c) ? W::kPlayerPed : 0); }},
    // The texts are the game's own and live as long as the process.
    {"GET_PLAYER_NAME", [](W &, C &c) { c.ReturnText(IsPlayer(c) ? kPlayerName : kInvalidPlayerName); }},
    {"GET_PLAYER_RGB_COLOUR", &GetColour},
    {"GET_PLAYER_WANTED_LEVEL", [](W &w, C &c) { if (IsPlayer(c)) c.ReturnInt(w.player.wantedLevel); }},
    {"SET_PLAYER_WANTED_LEVEL", &SetWanted},
    {"SET_PLAYER_WANTED_LEVEL_NO_DROP", &SetWanted},
    {"SET_PLAYER_WANTED_LEVEL_NOW", &SetWantedNow},
    {"CLEAR_PLAYER_WANTED_LEVEL", [](W &w, C &c) {
         if (IsPlayer(c)) {
             w.player.wantedLevel = 0;
             // The waiting level is dropped too, or one set earlier in the frame would bring the
             // stars back at the start of the next.
             w.player.pendingWantedLevel = -1;
         }
     }},
    {"SET_MAX_WANTED_LEVEL", [](W &w, C &c) {
         w.player.maxWantedLevel = std::clamp(c.Int(0), 0, 5);
         // A lower maximum pulls the present level down with it: level 4 becomes 2 when the
         // maximum is set to 2. A higher maximum leaves the level alone.
         w.player.wantedLevel = std::min(w.player.wantedLevel, w.player.maxWantedLevel);
     }},
    {"GET_MAX_WANTED_LEVEL", [](W &w, C &c) { c.ReturnInt(w.player.maxWantedLevel); }},
    {"SET_PLAYER_INVINCIBLE", [](W &w, C &c) { if (IsPlayer(c)) w.player.invincible = c.Bool(1); }},
    {"GET_PLAYER_INVINCIBLE", [](W &w, C &c) { if (IsPlayer(c)) c.ReturnBool(w.player.invincible); }},
    {"SET_PLAYER_CONTROL", [](W &w, C &c) { if (IsPlayer(c)) w.player.control = c.Bool(1); }},
    {"IS_PLAYER_CONTROL_ON", [](W &w, C &c) { if (IsPlayer(c)) c.ReturnBool(w.player.control); }},
    {"IS_PLAYER_PLAYING", [](W &w, C &c) { if (IsPlayer(c)) c.ReturnBool(!W::IsDead(w.PlayerPed())); }},
    {"IS_PLAYER_DEAD", [](W &w, C &c) { if (IsPlayer(c)) c.ReturnBool(W::IsDead(w.PlayerPed())); }},
    {"IS_PLAYER_FREE_AIMING", [](W &, C &) {}},  // nobody aims in the simulated game
    {"GET_PLAYER_GROUP", [](W &, C &c) { if (IsPlayer(c)) c.ReturnInt(W::kPlayerGroup); }},
    {"SET_PLAYER_MODEL", &SetModel},
};

}  // namespace

// The table has static storage, so the span can be kept.
std::span<const WorldNative> PlayerNatives() { return kNatives; }

}  // namespace tolvane::game
