#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Joaat.h"
#include "SlotDecoding.h"
#include "World.h"

using namespace tolvane::game;
using tolvane::platform::NativeCallView;
using tolvane::platform::ThreadRole;

namespace {

struct Result {
    std::uint64_t slots[32] = {};
};

class WorldTest : public testing::Test {
protected:
    Result Call(const char *name, std::vector<std::uint64_t> args = {}, std::uint32_t frame = 7) {
        const NativeRow *row = FindNativeByName(name);
        EXPECT_NE(row, nullptr) << name;
        Result result;
        NativeCallView call{row->hash, args.data(), static_cast<std::uint32_t>(args.size()), ThreadRole::Script,
                            frame};
        world.Answer(call, result.slots);
        return result;
    }
    std::int32_t CallInt(const char *name, std::vector<std::uint64_t> args = {}) {
        return SlotInt(Call(name, std::move(args)).slots[0]);
    }

    World world;
};

}  // namespace

TEST_F(WorldTest, OnePlayerWithOnePed) {
    EXPECT_EQ(CallInt("PLAYER_ID"), 0);
    EXPECT_EQ(CallInt("PLAYER_PED_ID"), World::kPlayerPed);
    EXPECT_EQ(CallInt("GET_PLAYER_PED", {0}), World::kPlayerPed);
    EXPECT_EQ(CallInt("GET_PLAYER_PED", {1}), 0);
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {World::kPlayerPed}), 1);
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {999}), 0);
}

TEST_F(WorldTest, PlayerNameIsAStableTextOfTheGame) {
    auto first = SlotPointer<const char>(Call("GET_PLAYER_NAME", {0}).slots[0]);
    auto second = SlotPointer<const char>(Call("GET_PLAYER_NAME", {0}).slots[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Tolvane");
    EXPECT_STREQ(SlotPointer<const char>(Call("GET_PLAYER_NAME", {3}).slots[0]), "**Invalid**");
}

TEST_F(WorldTest, CoordinatesComeBackAsAVector3InThreeSlots) {
    Call("SET_ENTITY_COORDS", {World::kPlayerPed, FloatSlot(1.5f), FloatSlot(-2.0f), FloatSlot(30.25f), 0, 0, 0, 1});
    Result coords = Call("GET_ENTITY_COORDS", {World::kPlayerPed, 1});
    EXPECT_EQ(coords.slots[0], FloatSlot(1.5f));
    EXPECT_EQ(coords.slots[1], FloatSlot(-2.0f));
    EXPECT_EQ(coords.slots[2], FloatSlot(30.25f));
    EXPECT_EQ(coords.slots[3], 0u);
    Result none = Call("GET_ENTITY_COORDS", {12345, 1});
    EXPECT_EQ(none.slots[0] | none.slots[1] | none.slots[2], 0u);
}

TEST_F(WorldTest, HeadingsAreKeptWithinAFullTurn) {
    struct Case {
        float set, read;
    } cases[] = {{90.0f, 90.0f}, {370.0f, 10.0f}, {-90.0f, 270.0f}, {0.0f, 0.0f}};
    for (const Case &c : cases) {
        Call("SET_ENTITY_HEADING", {World::kPlayerPed, FloatSlot(c.set)});
        EXPECT_FLOAT_EQ(SlotFloat(Call("GET_ENTITY_HEADING", {World::kPlayerPed}).slots[0]), c.read) << c.set;
    }
}

TEST_F(WorldTest, CreatedVehiclesExistWhereAskedAndCanBeDeleted) {
    std::uint32_t adder = Joaat("adder");
    std::int32_t first = CallInt("CREATE_VEHICLE", {adder, FloatSlot(10), FloatSlot(20), FloatSlot(30), FloatSlot(45), 0, 1});
    std::int32_t second = CallInt("CREATE_VEHICLE", {adder, FloatSlot(0), FloatSlot(0), FloatSlot(0), FloatSlot(0), 0, 1});
    EXPECT_NE(first, 0);
    EXPECT_NE(first, World::kPlayerPed);
    EXPECT_NE(second, first);
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {static_cast<std::uint32_t>(first)}), 1);
    Result coords = Call("GET_ENTITY_COORDS", {static_cast<std::uint32_t>(first), 0});
    EXPECT_EQ(SlotFloat(coords.slots[0]), 10.0f);
    EXPECT_EQ(SlotFloat(coords.slots[2]), 30.0f);
    EXPECT_EQ(SlotUnsigned(Call("GET_ENTITY_MODEL", {static_cast<std::uint32_t>(first)}).slots[0]), adder);

    std::int32_t handle = first;
    Call("DELETE_VEHICLE", {PointerSlot(&handle)});
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {static_cast<std::uint32_t>(first)}), 0);
    std::int32_t player = World::kPlayerPed;
    Call("DELETE_ENTITY", {PointerSlot(&player)});
    EXPECT_EQ(CallInt("DOES_ENTITY_EXIST", {World::kPlayerPed}), 1);
}

TEST_F(WorldTest, GroundHeightIsWrittenThroughTheFloatPointer) {
    float ground = -1;
    EXPECT_EQ(CallInt("GET_GROUND_Z_FOR_3D_COORD", {FloatSlot(50), FloatSlot(60), FloatSlot(100), PointerSlot(&ground)}), 1);
    EXPECT_EQ(ground, World::GroundHeight(50, 60));
    EXPECT_NE(World::GroundHeight(50, 60), World::GroundHeight(150, 60));
    EXPECT_EQ(CallInt("GET_GROUND_Z_FOR_3D_COORD", {0, 0, 0, 0}), 0);
}

TEST_F(WorldTest, ModelDimensionsFillBothRecords) {
    Vector3Record low, high;
    std::memset(&low, 0xAB, sizeof low);
    std::memset(&high, 0xAB, sizeof high);
    Call("GET_MODEL_DIMENSIONS", {Joaat("adder"), PointerSlot(&low), PointerSlot(&high)});
    EXPECT_LT(low.x, high.x);
    EXPECT_LT(low.y, high.y);
    EXPECT_LT(low.z, high.z);
    EXPECT_EQ(low.padX | low.padY | low.padZ | high.padX | high.padY | high.padZ, 0u);
    Call("GET_MODEL_DIMENSIONS", {Joaat("adder"), 0, 0});  // null pointers are skipped
}

TEST_F(WorldTest, PlayerColourIsWrittenThroughTheIntPointers) {
    int rgb[3] = {-1, -1, -1};
    Call("GET_PLAYER_RGB_COLOUR", {0, PointerSlot(&rgb[0]), PointerSlot(&rgb[1]), PointerSlot(&rgb[2])});
    for (int c : rgb) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 255);
    }
    EXPECT_NE(rgb[0] + rgb[1] + rgb[2], 0);
}

TEST_F(WorldTest, HashKeyAndClock) {
    EXPECT_EQ(SlotUnsigned(Call("GET_HASH_KEY", {PointerSlot("ADDER")}).slots[0]), 0xB779A091u);
    EXPECT_EQ(SlotUnsigned(Call("GET_HASH_KEY", {0}).slots[0]), 0u);
    EXPECT_EQ(CallInt("GET_FRAME_COUNT"), 7);
}

TEST_F(WorldTest, UnmodelledNativesLeaveZeros) {
    Result r = Call("GET_PLAYER_SPRINT_TIME_REMAINING", {0});
    for (std::uint64_t slot : r.slots)
        EXPECT_EQ(slot, 0u);
}
