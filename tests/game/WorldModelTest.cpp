// Models: what the game knows of them, and loading them.
#include <cstring>

#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// The rows differ in kind: a helicopter is a vehicle but no car, an animal counts as a ped, a prop
// is valid yet neither, and an unknown name answers 0 to every question.
TEST_F(WorldTest, ModelKindsComeFromTheModelTable) {
    struct Case {
        const char *model;
        int valid, vehicle, ped, car, heli;
    } cases[] = {{"adder", 1, 1, 0, 1, 0},        {"buzzard", 1, 1, 0, 0, 1},      {"player_zero", 1, 0, 1, 0, 0},
                 {"a_c_chop", 1, 0, 1, 0, 0},     {"prop_bench_01a", 1, 0, 0, 0, 0}, {"not_a_model", 0, 0, 0, 0, 0}};
    for (const Case &c : cases) {
        const std::uint32_t hash = Joaat(c.model);
        EXPECT_EQ(CallInt("IS_MODEL_VALID", {hash}), c.valid) << c.model;
        EXPECT_EQ(CallInt("IS_MODEL_IN_CDIMAGE", {hash}), c.valid) << c.model;
        EXPECT_EQ(CallInt("IS_MODEL_A_VEHICLE", {hash}), c.vehicle) << c.model;
        // Asked by hash because Call finds only natives that have a catalogue row, and this one is
        // known to the world by its hash alone.
        EXPECT_EQ(CallHash(0x75816577FEA6DAD5, {hash}).Int(), c.ped) << c.model;
        EXPECT_EQ(CallInt("IS_THIS_MODEL_A_CAR", {hash}), c.car) << c.model;
        EXPECT_EQ(CallInt("IS_THIS_MODEL_A_HELI", {hash}), c.heli) << c.model;
    }
    EXPECT_STREQ(SlotPointer<const char>(Call("GET_DISPLAY_NAME_FROM_VEHICLE_MODEL", {Joaat("ambulance")}).slots[0]),
                 "AMBULAN");
    // An unknown model still gives a text to read, not a null pointer.
    EXPECT_STREQ(SlotPointer<const char>(Call("GET_DISPLAY_NAME_FROM_VEHICLE_MODEL", {Joaat("nope")}).slots[0]),
                 "CARNOTFOUND");
}

TEST_F(WorldTest, ARequestedModelLoadsAFewFramesLater) {
    const std::uint32_t adder = Joaat("adder");
    Frames(1);
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 0);
    Call("REQUEST_MODEL", {adder});
    for (std::uint32_t i = 0; i < WorldState::kModelLoadFrames; ++i) {
        // Checked before each frame is run, so the model must read as not loaded after 0 up to
        // kModelLoadFrames - 1 frames, and as loaded after exactly kModelLoadFrames.
        EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 0) << i;
        Frames(1);
    }
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 1);
    Call("REQUEST_MODEL", {adder});  // again: stays loaded
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 1);
    Call("SET_MODEL_AS_NO_LONGER_NEEDED", {adder});
    // With no entity using the model, the release takes effect at once, without a frame in
    // between.
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 0);

    // A released model stays loaded while something of it is in the world.
    const std::int32_t car = Vehicle("adder", {});
    Call("SET_MODEL_AS_NO_LONGER_NEEDED", {adder});
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 1);
    std::int32_t handle = car;
    // The native takes the address of the handle, hence the copy in a local variable. Deleting the
    // only car of a model that was already released unloads the model in the same call.
    Call("DELETE_VEHICLE", {PointerSlot(&handle)});
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {adder}), 0);

    // A name that is no model never loads.
    Call("REQUEST_MODEL", {Joaat("not_a_model")});
    Frames(10);
    EXPECT_EQ(CallInt("HAS_MODEL_LOADED", {Joaat("not_a_model")}), 0);
}

TEST_F(WorldTest, ModelDimensionsFillBothRecords) {
    Vector3Record low, high;
    // Both records start filled with a pattern, so a field that the native skips cannot pass for
    // zero. The padding beside each float has to be cleared too.
    std::memset(&low, 0xAB, sizeof low);
    std::memset(&high, 0xAB, sizeof high);
    Call("GET_MODEL_DIMENSIONS", {Joaat("adder"), PointerSlot(&low), PointerSlot(&high)});
    EXPECT_LT(low.x, high.x);
    EXPECT_LT(low.y, high.y);
    EXPECT_LT(low.z, high.z);
    // Joined by OR, the six paddings give 0 only if each of them is 0.
    EXPECT_EQ(low.padX | low.padY | low.padZ | high.padX | high.padY | high.padZ, 0u);
    Call("GET_MODEL_DIMENSIONS", {Joaat("adder"), 0, 0});  // null pointers are skipped
}
