// Script cameras, and the gameplay camera behind the player.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "Joaat.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// Make accepts these types and no others. It compares them by hash, and the matching name is what
// the camera keeps.
constexpr std::string_view kCameraNames[] = {"DEFAULT_SCRIPTED_CAMERA", "DEFAULT_ANIMATED_CAMERA",
                                             "DEFAULT_SPLINE_CAMERA", "DEFAULT_SCRIPTED_FLY_CAMERA",
                                             "TIMED_SPLINE_CAMERA"};

// Gives null for an unknown handle, which each caller has to test. The pointer leads into
// w.cameras, so it must not be kept past the camera's removal.
Camera *Find(W &w, C &c) {
    auto found = w.cameras.find(c.Int(0));
    return found == w.cameras.end() ? nullptr : &found->second;
}

// A camera type that the game does not know makes no camera. CREATE_CAM
// names the type; CREATE_CAMERA gives the hash of its name.
Camera *Make(W &w, C &c, bool byHash) {
    // Both ways of naming a type end in a hash, so one search serves CREATE_CAM and CREATE_CAMERA.
    const std::uint32_t type = byHash ? c.Unsigned(0) : Joaat(c.Text(0));
    auto known = std::find_if(std::begin(kCameraNames), std::end(kCameraNames),
                              [type](std::string_view name) { return Joaat(name) == type; });
    if (known == std::end(kCameraNames)) {
        // The result is written here and no handle is used up, so callers have only to skip their
        // own settings on null.
        c.ReturnInt(-1);
        return nullptr;
    }
    // The counter only goes up here, and DESTROY_ALL_CAMS does not wind it back, so a script's old
    // handle does not come to mean a newer camera.
    const std::int32_t handle = w.nextCamera++;
    Camera &camera = w.cameras[handle];
    camera.handle = handle;
    camera.name = std::string(*known);
    c.ReturnInt(handle);
    return &camera;
}

// CREATE_CAM_WITH_PARAMS(name, x, y, z, rotX, rotY, rotZ, fov, active, rotationOrder)
template <bool ByHash>
void MakeWithParams(W &w, C &c) {
    // The flag is a template argument because the table needs a plain function for each native.
    // Argument 0 is the type, which Make reads; position takes 1 to 3, rotation 4 to 6, fov 7 and
    // active 8. The rotation order in argument 9 is not read.
    if (Camera *camera = Make(w, c, ByHash)) {
        camera->position = c.Vector(1);
        camera->rotation = c.Vector(4);
        camera->fov = c.Float(7);
        camera->active = c.Bool(8);
    }
}

// Four metres behind the player's ped and a little above, looking ahead.
Vec3 GameplayPosition(W &w) {
    // Worked out from the ped at each call and stored nowhere, so it follows the ped without any
    // update step.
    const Entity &ped = w.PlayerPed();
    return w.PositionOf(ped) - HeadingDirection(w.HeadingOf(ped)) * 4.0f + Vec3{0, 0, 1.2f};
}
// Pitch and roll are 0: the camera looks level, even though it stands above the ped's position.
Vec3 GameplayRotation(W &w) { return {0, 0, w.HeadingOf(w.PlayerPed())}; }

// The script camera that is on show, or null when the gameplay camera is. It takes both
// RENDER_SCRIPT_CAMS and an active camera; either one alone leaves the gameplay camera in place.
const Camera *Rendering(W &w) {
    if (!w.scriptCamerasRendered)
        return nullptr;
    // When several cameras are active, the first in the order of w.cameras wins.
    for (const auto &[handle, camera] : w.cameras)
        if (camera.active)
            return &camera;
    return nullptr;
}

// Aims once, from where the camera stands now. A later SET_CAM_COORD keeps this rotation and does
// not aim again, so a script has to place the camera first.
void PointAt(W &w, C &c) {
    Camera *camera = Find(w, c);
    if (camera == nullptr)
        return;
    const Vec3 way = c.Vector(1) - camera->position;
    // Pitch is measured against the distance along the ground, yaw from the y axis with x negated.
    // A target 10 ahead on y and 10 up gives pitch 45 and yaw 0; one 10 along x at the same height
    // gives pitch 0 and yaw -90. atan2 needs no division, so a target straight above gives pitch
    // 90, and one at the camera's own position gives 0.
    const float flat = std::sqrt(way.x * way.x + way.y * way.y);
    camera->rotation = {std::atan2(way.z, flat) * kDegrees, 0, std::atan2(-way.x, way.y) * kDegrees};
}

// Setters ignore an unknown handle and getters then write no result, while DOES_CAM_EXIST answers
// false.
constexpr WorldNative kNatives[] = {
    {"CREATE_CAM", [](W &w, C &c) { if (Camera *cam = Make(w, c, false)) cam->active = c.Bool(1); }},
    {"CREATE_CAMERA", [](W &w, C &c) { if (Camera *cam = Make(w, c, true)) cam->active = c.Bool(1); }},
    {"CREATE_CAM_WITH_PARAMS", &MakeWithParams<false>},
    {"CREATE_CAMERA_WITH_PARAMS", &MakeWithParams<true>},
    {"DESTROY_CAM", [](W &w, C &c) { w.cameras.erase(c.Int(0)); }},
    {"DESTROY_ALL_CAMS", [](W &w, C &) { w.cameras.clear(); }},
    {"DOES_CAM_EXIST", [](W &w, C &c) { c.ReturnBool(Find(w, c) != nullptr); }},
    {"SET_CAM_COORD", [](W &w, C &c) { if (Camera *cam = Find(w, c)) cam->position = c.Vector(1); }},
    {"GET_CAM_COORD", [](W &w, C &c) { if (const Camera *cam = Find(w, c)) c.ReturnVector(cam->position); }},
    {"SET_CAM_ROT", [](W &w, C &c) { if (Camera *cam = Find(w, c)) cam->rotation = c.Vector(1); }},
    {"GET_CAM_ROT", [](W &w, C &c) { if (const Camera *cam = Find(w, c)) c.ReturnVector(cam->rotation); }},
    {"SET_CAM_FOV", [](W &w, C &c) { if (Camera *cam = Find(w, c)) cam->fov = c.Float(1); }},
    {"GET_CAM_FOV", [](W &w, C &c) { if (const Camera *cam = Find(w, c)) c.ReturnFloat(cam->fov); }},
    {"SET_CAM_ACTIVE", [](W &w, C &c) { if (Camera *cam = Find(w, c)) cam->active = c.Bool(1); }},
    {"IS_CAM_ACTIVE", [](W &w, C &c) { if (const Camera *cam = Find(w, c)) c.ReturnBool(cam->active); }},
    {"POINT_CAM_AT_COORD", &PointAt},
    {"RENDER_SCRIPT_CAMS", [](W &w, C &c) { w.scriptCamerasRendered = c.Bool(0); }},
    {"IS_CAM_RENDERING", [](W &w, C &c) {
         // Being active is not enough: a camera that Rendering passes over for an earlier one
         // answers false.
         const Camera *r = Rendering(w); c.ReturnBool(r != nullptr && r->handle == c.Int(0));
     }},
    {"GET_RENDERING_CAM", [](W &w, C &c) {
         // -1 stands for no camera, as it does when a camera cannot be made.
         const Camera *r = Rendering(w); c.ReturnInt(r != nullptr ? r->handle : -1);
     }},
    {"GET_GAMEPLAY_CAM_COORD", [](W &w, C &c) { c.ReturnVector(GameplayPosition(w)); }},
    {"GET_GAMEPLAY_CAM_ROT", [](W &w, C &c) { c.ReturnVector(GameplayRotation(w)); }},
    {"_GET_GAMEPLAY_CAM_COORDS", [](W &w, C &c) {  // GET_FINAL_RENDERED_CAM_COORD
         const Camera *r = Rendering(w);
         c.ReturnVector(r != nullptr ? r->position : GameplayPosition(w));
     }},
    {"_0x5B4E4C817FCC2DFB", [](W &w, C &c) {  // GET_FINAL_RENDERED_CAM_ROT
         // Chosen by the same rule as the position above, so the two natives describe the same
         // camera as long as nothing changes between the calls.
         const Camera *r = Rendering(w);
         c.ReturnVector(r != nullptr ? r->rotation : GameplayRotation(w));
     }},
};

}  // namespace

std::span<const WorldNative> CameraNatives() { return kNatives; }

}  // namespace tolvane::game
