// The game's controls, from the keyboard (see Controls.h).
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// Every control native takes the control group first; the keyboard drives
// them all alike.
std::int32_t ControlOf(C &c) { return c.Int(1); }

// A disabled control counts as up even while its key is held, so IS_CONTROL_RELEASED, the negation
// of this, answers true for it.
bool Pressed(const Controls &k, std::int32_t control) { return k.Enabled(control) && k.Down(control); }

// Disabling and enabling take effect at once, so the order of a script's calls matters: a query
// made before DISABLE_CONTROL_ACTION in the same frame still sees the key.
constexpr WorldNative kNatives[] = {
    {"IS_CONTROL_ENABLED", [](W &w, C &c) { c.ReturnBool(w.controls.Enabled(ControlOf(c))); }},
    {"IS_CONTROL_PRESSED", [](W &w, C &c) { c.ReturnBool(Pressed(w.controls, ControlOf(c))); }},
    {"IS_CONTROL_RELEASED", [](W &w, C &c) { c.ReturnBool(!Pressed(w.controls, ControlOf(c))); }},
    {"IS_CONTROL_JUST_PRESSED", [](W &w, C &c) {
         // WasDown takes no notice of disabling, so a key held since the frame before does not
         // count as a new press when its control is enabled again.
         c.ReturnBool(Pressed(w.controls, ControlOf(c)) && !w.controls.WasDown(ControlOf(c)));
     }},
    {"IS_CONTROL_JUST_RELEASED", [](W &w, C &c) {
         const std::int32_t control = ControlOf(c);
         // Enabled is tested by itself. With !Pressed in its place, disabling a control whose key
         // is still held would be reported as a release.
         c.ReturnBool(w.controls.Enabled(control) && !w.controls.Down(control) && w.controls.WasDown(control));
     }},
    {"IS_DISABLED_CONTROL_PRESSED", [](W &w, C &c) { c.ReturnBool(w.controls.Down(ControlOf(c))); }},
    {"IS_DISABLED_CONTROL_JUST_PRESSED", [](W &w, C &c) {
         // The same change between two frames as above, without asking whether the control is
         // enabled.
         c.ReturnBool(w.controls.Down(ControlOf(c)) && !w.controls.WasDown(ControlOf(c)));
     }},
    {"IS_DISABLED_CONTROL_JUST_RELEASED", [](W &w, C &c) {
         c.ReturnBool(!w.controls.Down(ControlOf(c)) && w.controls.WasDown(ControlOf(c)));
     }},
    {"GET_CONTROL_NORMAL", [](W &w, C &c) {
         // A disabled control reads as 0, which for an axis is its middle.
         c.ReturnFloat(w.controls.Enabled(ControlOf(c)) ? w.controls.Normal(ControlOf(c)) : 0.0f);
     }},
    {"GET_DISABLED_CONTROL_NORMAL", [](W &w, C &c) { c.ReturnFloat(w.controls.Normal(ControlOf(c))); }},
    {"DISABLE_CONTROL_ACTION", [](W &w, C &c) { w.controls.Disable(ControlOf(c)); }},
    {"ENABLE_CONTROL_ACTION", [](W &w, C &c) { w.controls.Enable(ControlOf(c)); }},
    {"DISABLE_ALL_CONTROL_ACTIONS", [](W &w, C &) { w.controls.DisableAll(); }},
    {"ENABLE_ALL_CONTROL_ACTIONS", [](W &w, C &) { w.controls.EnableAll(); }},
};

}  // namespace

std::span<const WorldNative> ControlNatives() { return kNatives; }

}  // namespace tolvane::game
