// Script cameras and the gameplay camera.
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

TEST_F(WorldTest, ScriptCamerasRenderWhenActiveAndRendered) {
    // Failure is -1 and not 0, so 0 may be a real camera; the check on cam below therefore asks
    // for at least 0.
    EXPECT_EQ(CallInt("CREATE_CAM", {PointerSlot("NO_SUCH_CAMERA"), 0}), -1);
    // The floats are position (1, 2, 50), rotation (-10, 0, 90) and field of view 40, as read back
    // below.
    const std::int32_t cam = CallInt("CREATE_CAM_WITH_PARAMS", {PointerSlot("DEFAULT_SCRIPTED_CAMERA"), F(1), F(2),
                                                                F(50), F(-10), F(0), F(90), F(40), 0, 2});
    const std::int32_t byHash = CallInt("CREATE_CAMERA", {Joaat("DEFAULT_SCRIPTED_CAMERA"), 0});
    ASSERT_GE(cam, 0);
    EXPECT_NE(byHash, cam);
    EXPECT_EQ(CallInt("DOES_CAM_EXIST", {H(cam)}), 1);
    ExpectNear(Call("GET_CAM_COORD", {H(cam)}).Vector(), {1, 2, 50});
    ExpectNear(Call("GET_CAM_ROT", {H(cam), 2}).Vector(), {-10, 0, 90});
    EXPECT_FLOAT_EQ(CallFloat("GET_CAM_FOV", {H(cam)}), 40.0f);

    EXPECT_EQ(CallInt("GET_RENDERING_CAM"), -1);
    Call("SET_CAM_ACTIVE", {H(cam), 1});
    // Being active is not enough: a camera renders only once script cameras are switched on as
    // well.
    EXPECT_EQ(CallInt("IS_CAM_RENDERING", {H(cam)}), 0);
    Call("RENDER_SCRIPT_CAMS", {1, 0, 3000, 1, 0});
    EXPECT_EQ(CallInt("IS_CAM_RENDERING", {H(cam)}), 1);
    EXPECT_EQ(CallInt("GET_RENDERING_CAM"), cam);
    // While a script camera renders, this native reports that camera's position.
    ExpectNear(Call("_GET_GAMEPLAY_CAM_COORDS").Vector(), {1, 2, 50});

    Call("POINT_CAM_AT_COORD", {H(cam), F(1), F(12), F(50)});
    // The target lies 10 units along +y at the same height, so pitch and yaw both become 0 and
    // replace the -10 and 90 set at creation.
    ExpectNear(Call("GET_CAM_ROT", {H(cam), 2}).Vector(), {0, 0, 0});
    Call("DESTROY_CAM", {H(cam), 0});
    EXPECT_EQ(CallInt("DOES_CAM_EXIST", {H(cam)}), 0);
    // Destroying the rendering camera is enough to end its view, though RENDER_SCRIPT_CAMS was not
    // called again to switch off.
    EXPECT_EQ(CallInt("GET_RENDERING_CAM"), -1);
    const Vec3 gameplay = Call("_GET_GAMEPLAY_CAM_COORDS").Vector();
    ExpectNear(gameplay, Call("GET_GAMEPLAY_CAM_COORD").Vector());
    EXPECT_LT(gameplay.y, Coords(kPlayerPed).y);  // behind a player who faces north
}
