// The player: wanted level, invincibility, control, group and model.
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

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

TEST_F(WorldTest, InvincibilityAndControlArePerPlayer) {
    const char *flags[][2] = {{"SET_PLAYER_INVINCIBLE", "GET_PLAYER_INVINCIBLE"},
                              {"SET_PLAYER_CONTROL", "IS_PLAYER_CONTROL_ON"}};
    for (auto [set, get] : flags) {
        const std::int32_t start = CallInt(get, {0});
        Call(set, {0, start ? 0u : 1u, 0});
        EXPECT_EQ(CallInt(get, {0}), !start) << set;
        Call(set, {0, static_cast<std::uint64_t>(start), 0});
        EXPECT_EQ(CallInt(get, {0}), start) << set;
        EXPECT_EQ(CallInt(get, {3}), 0) << get;
    }
    EXPECT_EQ(CallInt("IS_PLAYER_CONTROL_ON", {0}), 1);
    EXPECT_EQ(CallInt("IS_PLAYER_PLAYING", {0}), 1);
}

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
