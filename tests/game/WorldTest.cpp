// The world's dispatcher, and its player, text and ground as the game had
// them before the areas grew.
#include <cstring>
#include <set>
#include <string>

#include "Terrain.h"
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// Walks through every native of every area. One without a row of its own must be in the catalogue,
// and one that brings a row must be missing there by name and by hash. All hashes go into one set,
// so two areas cannot both claim the same native.
TEST(WorldAreas, NameCatalogueNativesOnceAndBringRowsForTheOthers) {
    const World world;
    std::set<std::uint64_t> hashes;
    for (auto area : World::Areas()) {
        for (const WorldNative &native : area) {
            const NativeRow *row = FindNativeByName(native.name);
            if (native.outside == nullptr) {
                ASSERT_NE(row, nullptr) << native.name;
                // The insertion reports false when the hash is already in the set, which is how a
                // duplicate shows.
                EXPECT_TRUE(hashes.insert(row->hash).second) << native.name;
            } else {
                // A native that the catalogue has is named by its row.
                EXPECT_EQ(row, nullptr) << native.name;
                EXPECT_EQ(FindNative(native.outside->hash), nullptr) << native.name;
                EXPECT_STREQ(native.outside->name, native.name);
                EXPECT_TRUE(hashes.insert(native.outside->hash).second) << native.name;
                // Compares addresses: the world has to hand back the area's own row, not a copy of
                // it.
                EXPECT_EQ(world.RowOutsideCatalogue(native.outside->hash), native.outside);
            }
        }
    }
    // Without a lower bound the loops above would also pass on areas that are empty.
    EXPECT_GT(hashes.size(), 200u);
}

// Covers the four cases: in the catalogue and modelled, in the catalogue only, known by hash
// alone, and unknown altogether. A native that is not modelled must leave all 32 slots at zero.
TEST_F(WorldTest, SaysWhetherItModelsTheNative) {
    Call("GET_PLAYER_PED", {0});
    EXPECT_TRUE(modelled);
    Result r = Call("GET_PLAYER_SPRINT_TIME_REMAINING", {0});
    EXPECT_FALSE(modelled);
    for (std::uint64_t slot : r.slots)
        EXPECT_EQ(slot, 0u);
    // Outside the catalogue, known by hash.
    EXPECT_EQ(CallHash(0x75816577FEA6DAD5, {Joaat("a_c_chop")}).Int(), 1);  // IS_MODEL_A_PED
    EXPECT_TRUE(modelled);
    CallHash(0x0123456789ABCDEF);
    EXPECT_FALSE(modelled);
}

TEST_F(WorldTest, OnePlayerWithOnePed) {
    EXPECT_EQ(CallInt("PLAYER_ID"), 0);
    EXPECT_EQ(CallInt("PLAYER_PED_ID"), kPlayerPed);
    EXPECT_EQ(CallInt("GET_PLAYER_PED", {0}), kPlayerPed);
    // Index 1 has no player, and handle 0 stands for no ped.
    EXPECT_EQ(CallInt("GET_PLAYER_PED", {1}), 0);
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {kPlayerPed}), 1);
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {999}), 0);
    EXPECT_EQ(CallInt("IS_PED_A_PLAYER", {kPlayerPed}), 1);
    EXPECT_EQ(SlotUnsigned(Call("GET_ENTITY_MODEL", {kPlayerPed}).slots[0]), Joaat("player_zero"));
}

TEST_F(WorldTest, PlayerNameIsAStableTextOfTheGame) {
    auto first = SlotPointer<const char>(Call("GET_PLAYER_NAME", {0}).slots[0]);
    auto second = SlotPointer<const char>(Call("GET_PLAYER_NAME", {0}).slots[0]);
    ASSERT_NE(first, nullptr);
    // The same address both times, not merely equal text, so a script can keep the pointer across
    // another call.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Tolvane");
    EXPECT_STREQ(SlotPointer<const char>(Call("GET_PLAYER_NAME", {3}).slots[0]), "**Invalid**");
}

TEST_F(WorldTest, PlayerColourIsWrittenThroughTheIntPointers) {
    int rgb[3] = {-1, -1, -1};
    Call("GET_PLAYER_RGB_COLOUR", {0, PointerSlot(&rgb[0]), PointerSlot(&rgb[1]), PointerSlot(&rgb[2])});
    for (int c : rgb) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 255);
    }
    // No part is below 0 by the checks above, so a sum other than 0 means that the colour is not
    // black.
    EXPECT_NE(rgb[0] + rgb[1] + rgb[2], 0);
    Call("GET_PLAYER_RGB_COLOUR", {0, 0, 0, 0});  // null pointers are skipped
}

// The probe counts only ground beneath it: 0.01 above the surface finds it and 0.5 below does not.
// When nothing is found the output keeps its -1.
TEST_F(WorldTest, GroundIsFoundOnlyBelowTheProbe) {
    const float ground = GroundHeight(50, 60);
    struct Case {
        float z;
        int found;
    } cases[] = {{100, 1}, {ground + 0.01f, 1}, {ground - 0.5f, 0}, {-100, 0}};
    for (const Case &c : cases) {
        float out = -1;
        EXPECT_EQ(CallInt("GET_GROUND_Z_FOR_3D_COORD", {F(50), F(60), F(c.z), PointerSlot(&out)}), c.found) << c.z;
        EXPECT_EQ(out, c.found ? ground : -1.0f) << c.z;
    }
    // The terrain is not flat, so the height found above depends on the place asked about.
    EXPECT_NE(GroundHeight(50, 60), GroundHeight(150, 60));
    EXPECT_EQ(CallInt("GET_GROUND_Z_FOR_3D_COORD", {0, 0, F(100), 0}), 0);
}

TEST_F(WorldTest, HashKeyAndFrameCount) {
    // The hash ignores letter case, so the upper-case text gives the value of "adder". A null text
    // gives 0.
    EXPECT_EQ(SlotUnsigned(Call("GET_HASH_KEY", {PointerSlot("ADDER")}).slots[0]), 0xB779A091u);
    EXPECT_EQ(SlotUnsigned(Call("GET_HASH_KEY", {0}).slots[0]), 0u);
    // Set directly, without BeginFrame, so the answer can only come from the frame number that
    // CallHash passes along with each call.
    frame = 7;
    EXPECT_EQ(CallInt("GET_FRAME_COUNT"), 7);
}
