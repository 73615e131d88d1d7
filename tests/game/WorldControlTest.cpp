// The game's controls from the keyboard.
#include <initializer_list>
#include <vector>

#include "WorldFixture.h"
#include "tolvane/KeyState.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

namespace {

// The key state belongs to the platform and not to the test's world, so a key stays down until
// something releases it.
void Key(int key, bool down) { tolvane::platform::SetKeyDown(key, down); }

class WorldControlTest : public WorldTest {
protected:
    // Releases the keys in the destructor, which also runs after a failed assertion, so that no
    // key is still held in the next test.
    ~WorldControlTest() override { tolvane::platform::ReleaseAllKeys(); }
    // The control is the second argument of these natives; the first is 0 in every call here.
    int Ask(const char *native, std::int32_t control) { return CallInt(native, {0, H(control)}); }
};

}  // namespace

TEST_F(WorldControlTest, EachControlFollowsItsKeysFromTheNextFrame) {
    // The pairs are not one to one. kFrontendCancel is listed with two keys, either of which works
    // alone, and 'W' drives both kMoveUpOnly and kVehicleAccelerate.
    struct Case {
        std::int32_t control;
        int key;
    } cases[] = {{kFrontendUp, 0x26}, {kFrontendAccept, 0x0D}, {kFrontendCancel, 0x08}, {kFrontendCancel, 0x1B},
                 {kMoveUpOnly, 'W'}, {kVehicleAccelerate, 'W'}, {kSprint, 0x10}, {kContext, 'E'}, {kEnter, 'F'}};
    for (const Case &c : cases) {
        Frames(1);
        Key(c.key, true);
        EXPECT_EQ(Ask("IS_CONTROL_PRESSED", c.control), 0) << c.control;  // taken at the frame's start
        Frames(1);
        EXPECT_EQ(Ask("IS_CONTROL_PRESSED", c.control), 1) << c.control;
        // "Just pressed" holds for a single frame: it is 1 in the first frame that sees the key
        // and 0 in the next, while "pressed" stays 1 as long as the key is down.
        EXPECT_EQ(Ask("IS_CONTROL_JUST_PRESSED", c.control), 1) << c.control;
        EXPECT_EQ(Ask("IS_CONTROL_RELEASED", c.control), 0) << c.control;
        Frames(1);
        EXPECT_EQ(Ask("IS_CONTROL_JUST_PRESSED", c.control), 0) << c.control;
        EXPECT_EQ(Ask("IS_CONTROL_PRESSED", c.control), 1) << c.control;
        // The release follows the same rule as the press and shows after the next frame. It also
        // leaves the key up for the next row.
        Key(c.key, false);
        Frames(1);
        EXPECT_EQ(Ask("IS_CONTROL_PRESSED", c.control), 0) << c.control;
        EXPECT_EQ(Ask("IS_CONTROL_JUST_RELEASED", c.control), 1) << c.control;
        EXPECT_EQ(Ask("IS_CONTROL_RELEASED", c.control), 1) << c.control;
    }
    Key('W', true);
    Frames(1);
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", kFrontendUp), 0);  // another key's control
    // A number that is no control reads as not pressed.
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", 999), 0);
}

TEST_F(WorldControlTest, ADisabledControlIsUpForThisFrameOnly) {
    Key(0x26, true);
    Frames(2);
    Call("DISABLE_CONTROL_ACTION", {0, H(kFrontendUp), 1});
    EXPECT_EQ(Ask("IS_CONTROL_ENABLED", kFrontendUp), 0);
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", kFrontendUp), 0);
    // Disabling hides the key only from the normal question; this native still sees that it is
    // held, so a script can use the key for itself.
    EXPECT_EQ(Ask("IS_DISABLED_CONTROL_PRESSED", kFrontendUp), 1);
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", kFrontendDown), 0);
    EXPECT_EQ(Ask("IS_CONTROL_ENABLED", kFrontendDown), 1);
    Call("ENABLE_CONTROL_ACTION", {0, H(kFrontendUp), 1});
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", kFrontendUp), 1);
    Call("DISABLE_ALL_CONTROL_ACTIONS", {0});
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", kFrontendUp), 0);
    // The key has been down all along. A new frame lifts the disabling, so the control reads as
    // pressed again without a new key press.
    Frames(1);
    EXPECT_EQ(Ask("IS_CONTROL_PRESSED", kFrontendUp), 1);
}

TEST_F(WorldControlTest, AxesAreMinusOneToOne) {
    // Up is the negative direction: 'W' gives -1 and 'S' gives 1. Opposite keys cancel out, so 'A'
    // with 'D' gives 0.
    struct Case {
        std::vector<int> keys;
        float leftRight, upDown;
    } cases[] = {{{}, 0, 0}, {{'A'}, -1, 0}, {{'D'}, 1, 0}, {{'W'}, 0, -1}, {{'S', 'D'}, 1, 1}, {{'A', 'D'}, 0, 0}};
    for (const Case &c : cases) {
        for (int key : c.keys)
            Key(key, true);
        Frames(1);
        EXPECT_EQ(Call("GET_CONTROL_NORMAL", {0, H(kMoveLeftRight)}).Float(), c.leftRight);
        EXPECT_EQ(Call("GET_CONTROL_NORMAL", {0, H(kMoveUpDown)}).Float(), c.upDown);
        // Without this, the keys of one row would still be down in the next and add to its axes.
        tolvane::platform::ReleaseAllKeys();
    }
}

TEST_F(WorldControlTest, AScriptThatDisablesMovingStopsThePlayer) {
    Frames(1);
    const Vec3 start = Coords(kPlayerPed);
    // Called once before the loop and again after each frame in it, so none of the 60 frames with
    // 'W' held comes without a disabling call before it.
    Call("DISABLE_CONTROL_ACTION", {0, H(kMoveUpOnly), 1});
    Key('W', true);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        Call("DISABLE_CONTROL_ACTION", {0, H(kMoveUpOnly), 1});  // every frame, as scripts do
    }
    ExpectNear(Coords(kPlayerPed), start);
    // The key is still down, so once the calls stop the player walks off. He moves towards +y, the
    // direction of a ped with heading 0.
    Frames(30);  // no longer disabled
    EXPECT_GT(Coords(kPlayerPed).y, start.y + 0.5f);
}
