// The player: wanted level, invincibility, control, group and model.
#include <initializer_list>
#include <vector>

#include "WorldFixture.h"
#include "tolvane/KeyState.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// Setting a level only stores it as pending. It comes into force with the next frame or with the
// NOW call, which is why 0 is still read right after setting 3. Clearing works at once.
TEST_F(WorldTest, AWantedLevelTakesHoldNextFrameOrAtOnceWithNow) {
    Call("SET_PLAYER_WANTED_LEVEL", {0, 3, 0});
    EXPECT_EQ(CallInt("GET_PLAYER_WANTED_LEVEL", {0}), 0);
    Frames(1);
    EXPECT_EQ(CallInt("GET_PLAYER_WANTED_LEVEL", {0}), 3);
    Call("SET_PLAYER_WANTED_LEVEL", {0, 5, 0});
    Call("SET_PLAYER_WANTED_LEVEL_NOW", {0, 0});
    EXPECT_EQ(CallInt("GET_PLAYER_WANTED_LEVEL", {0}), 5);
    Call("CLEAR_PLAYER_WANTED_LEVEL", {0});
    EXPECT_EQ(CallInt("GET_PLAYER_WANTED_LEVEL", {0}), 0);

    struct Case {
        // The level in force is held between 0 and the maximum: 9 under a maximum of 5 gives 5, 4
        // under 2 gives 2, 1 under 0 gives 0, and -3 gives 0.
        std::int32_t max, set, held;
    } cases[] = {{5, 9, 5}, {2, 4, 2}, {0, 1, 0}, {5, -3, 0}};
    for (const Case &c : cases) {
        Call("SET_MAX_WANTED_LEVEL", {H(c.max)});
        EXPECT_EQ(CallInt("GET_MAX_WANTED_LEVEL"), c.max);
        Call("SET_PLAYER_WANTED_LEVEL", {0, H(c.set), 0});
        Call("SET_PLAYER_WANTED_LEVEL_NOW", {0, 0});
        EXPECT_EQ(CallInt("GET_PLAYER_WANTED_LEVEL", {0}), c.held) << c.max << " " << c.set;
    }
    Call("SET_PLAYER_WANTED_LEVEL", {7, 3, 0});  // no such player
    Frames(1);
    EXPECT_EQ(CallInt("GET_PLAYER_WANTED_LEVEL", {7}), 0);
}

// Invincibility starts off and control starts on, so each flag is read first, turned over and then
// put back. The same test then fits both pairs.
TEST_F(WorldTest, InvincibilityAndControlArePerPlayer) {
    const char *flags[][2] = {{"SET_PLAYER_INVINCIBLE", "GET_PLAYER_INVINCIBLE"},
                              {"SET_PLAYER_CONTROL", "IS_PLAYER_CONTROL_ON"}};
    for (auto [set, get] : flags) {
        const std::int32_t start = CallInt(get, {0});
        // The third value is for SET_PLAYER_CONTROL, which takes one more argument than
        // SET_PLAYER_INVINCIBLE does.
        Call(set, {0, start ? 0u : 1u, 0});
        EXPECT_EQ(CallInt(get, {0}), !start) << set;
        Call(set, {0, static_cast<std::uint64_t>(start), 0});
        EXPECT_EQ(CallInt(get, {0}), start) << set;
        // A player index that nobody has answers 0, even for control, which is on for player 0.
        EXPECT_EQ(CallInt(get, {3}), 0) << get;
    }
    EXPECT_EQ(CallInt("IS_PLAYER_CONTROL_ON", {0}), 1);
    EXPECT_EQ(CallInt("IS_PLAYER_PLAYING", {0}), 1);
}

// A change that is refused leaves the old model in place without any error. One that works keeps
// the ped's handle, so kPlayerPed stays usable afterwards.
TEST_F(WorldTest, ThePlayerTakesALoadedPedModel) {
    Call("SET_PLAYER_MODEL", {0, Joaat("player_one")});  // not loaded
    EXPECT_EQ(SlotUnsigned(Call("GET_ENTITY_MODEL", {kPlayerPed}).slots[0]), Joaat("player_zero"));
    Load("player_one");
    Call("SET_PLAYER_MODEL", {0, Joaat("player_one")});
    EXPECT_EQ(SlotUnsigned(Call("GET_ENTITY_MODEL", {kPlayerPed}).slots[0]), Joaat("player_one"));
    Load("adder");
    Call("SET_PLAYER_MODEL", {0, Joaat("adder")});  // not a ped
    EXPECT_EQ(SlotUnsigned(Call("GET_ENTITY_MODEL", {kPlayerPed}).slots[0]), Joaat("player_one"));
}

namespace {

// Holds keys down for the test's frames, and lets them go at its end.
struct HeldKeys {
    explicit HeldKeys(std::initializer_list<int> keys) : keys_(keys) {
        for (int key : keys_)
            tolvane::platform::SetKeyDown(key, true);
    }
    ~HeldKeys() {
        for (int key : keys_)
            tolvane::platform::SetKeyDown(key, false);
    }
    // A copy of the keys is needed because the array behind an initializer_list does not outlive
    // the declaration, while the destructor reads the keys later.
    std::vector<int> keys_;
};

}  // namespace

TEST_F(WorldTest, ThePlayerWalksRunsAndTurnsWithTheKeys) {
    Frames(1);
    const Vec3 start = Coords(kPlayerPed);
    {
        HeldKeys walk{'W'};
        Frames(60);
    }
    // Heading 0 faces along y. 60 frames are one second, so walking goes 1.5 units a second and
    // leaves x alone.
    EXPECT_NEAR(Coords(kPlayerPed).y - start.y, 1.5f, 0.05f);
    EXPECT_NEAR(Coords(kPlayerPed).x, start.x, 1e-3);
    Frames(10);
    EXPECT_EQ(CallFloat("GET_ENTITY_SPEED", {kPlayerPed}), 0.0f);  // stops when let go
    {
        HeldKeys run{'W', 0x10};
        Frames(60);
    }
    // Measured from the first start: 1.5 units walked and 5 run in one second make 6.5.
    EXPECT_NEAR(Coords(kPlayerPed).y - start.y, 6.5f, 0.1f);
    {
        HeldKeys turn{'A'};
        Frames(45);  // three quarters of a second at 120 degrees a second
    }
    // Turning left raises the heading, from 0 to 90 here.
    EXPECT_NEAR(CallFloat("GET_ENTITY_HEADING", {kPlayerPed}), 90.0f, 1.0f);

    // No control, no movement.
    Call("SET_PLAYER_CONTROL", {0, 0, 0});
    const Vec3 held = Coords(kPlayerPed);
    {
        HeldKeys walk{'W'};
        Frames(60);
    }
    ExpectNear(Coords(kPlayerPed), held);
}

TEST_F(WorldTest, ThePlayerGetsInDrivesAndGetsOut) {
    Frames(1);
    const Vec3 at = Coords(kPlayerPed);
    const std::int32_t car = Vehicle("adder", {at.x + 3, at.y, at.z});
    {
        HeldKeys enter{'F'};
        Frames(1);
    }
    // Later steps drive this car, so the test ends here if the player did not get into the
    // driver's seat.
    ASSERT_EQ(CallInt("GET_PED_IN_VEHICLE_SEAT", {H(car), H(-1)}), kPlayerPed);
    {
        HeldKeys accelerate{'W'};
        Frames(60);
    }
    // One second on the key brings the car from rest to 6 units a second. The second without keys
    // that follows has to leave that speed as it is.
    EXPECT_NEAR(CallFloat("GET_ENTITY_SPEED", {H(car)}), 6.0f, 0.2f);
    EXPECT_EQ(CallInt("_0xAE31E7DF9B5B132E", {H(car)}), 1);  // pressing on started the engine
    Frames(60);
    EXPECT_NEAR(CallFloat("GET_ENTITY_SPEED", {H(car)}), 6.0f, 0.2f);  // it rolls on
    {
        HeldKeys steer{'D'};
        Frames(30);
    }
    EXPECT_LT(CallFloat("GET_ENTITY_HEADING", {H(car)}), 360.0f);
    // Turning right from 0 goes below zero and wraps round, so a small right turn reads as a
    // heading just under 360.
    EXPECT_GT(CallFloat("GET_ENTITY_HEADING", {H(car)}), 300.0f);  // turned right
    {
        HeldKeys brake{'S'};
        Frames(60);
    }
    const Vec3 velocity = Call("GET_ENTITY_VELOCITY", {H(car)}).Vector();
    // The car has turned by now, so no single axis shows its direction. A negative dot product
    // with the forward vector means that it moves backwards: S held for a second took it past
    // standstill.
    EXPECT_LT(Dot(velocity, Call("GET_ENTITY_FORWARD_VECTOR", {H(car)}).Vector()), 0.0f);  // backwards
    {
        HeldKeys leave{'F'};
        Frames(1);
    }
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {kPlayerPed, 0}), 0);
    // A frame with F up separates getting out from the next press.
    Frames(1);
    // Held down, the key gets in once, not in and out every frame.
    {
        HeldKeys enter{'F'};
        Frames(5);
    }
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {kPlayerPed, 0}), 1);
}
