// Calls the world's natives by catalogue name, as the game's dispatcher does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Catalogue.h"
#include "Joaat.h"
#include "SlotDecoding.h"
#include "World.h"

namespace tolvane::game::testing {

// Holds what a native answers. Int and Float both read the first slot, and Vector takes one
// component from each of the first three. The slots start at zero, so one that the world leaves
// alone reads as 0.
struct Result {
    std::uint64_t slots[32] = {};
    std::int32_t Int() const { return SlotInt(slots[0]); }
    float Float() const { return SlotFloat(slots[0]); }
    Vec3 Vector() const { return {SlotFloat(slots[0]), SlotFloat(slots[1]), SlotFloat(slots[2])}; }
};

// Arguments travel as 64-bit slots, so a float has to go in as its bits: F(1) and a plain 1 are
// different arguments. A bare 0 serves for both, as 0.0f has no bits set.
inline std::uint64_t F(float value) { return FloatSlot(value); }
// Needed for negative numbers and for handles held in variables, since a braced list of unsigned
// slots refuses them as narrowing. The constant kPlayerPed can go in bare.
inline std::uint64_t H(std::int32_t handle) { return IntSlot(handle); }

// Each test gets a new fixture, and with it a new World and a frame count of 0, so entities and
// loaded models do not carry over from one test to the next.
class WorldTest : public ::testing::Test {
protected:
    Result Call(const char *name, std::vector<std::uint64_t> args = {}) {
        const NativeRow *row = FindNativeByName(name);
        // An ASSERT cannot be used in a function that returns a value. An unknown name therefore
        // marks the test failed and goes on with hash 0, which avoids reading through the null
        // row.
        EXPECT_NE(row, nullptr) << name;
        return CallHash(row != nullptr ? row->hash : 0, std::move(args));
    }
    Result CallHash(std::uint64_t hash, std::vector<std::uint64_t> args = {}) {
        Result result;
        platform::NativeCallView call{hash, args.data(), static_cast<std::uint32_t>(args.size()),
                                      platform::ThreadRole::Script, frame};
        // The call view only points into args, which lives until this function returns. Each call
        // overwrites modelled, so a test has to look at it before it calls the next native.
        modelled = world.Answer(call, result.slots);
        return result;
    }
    std::int32_t CallInt(const char *name, std::vector<std::uint64_t> args = {}) {
        return Call(name, std::move(args)).Int();
    }
    float CallFloat(const char *name, std::vector<std::uint64_t> args = {}) {
        return Call(name, std::move(args)).Float();
    }

    // Runs frames, each 1000/60 ms of game time.
    void Frames(std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            ++frame;
            // Time is worked out from the frame number and not added up, so rounding cannot build
            // up. Frames 1, 2, 3 and 4 begin at 0, 17, 33 and 50 ms.
            world.BeginFrame(frame, static_cast<std::uint64_t>((frame - 1) * 1000.0 / 60.0 + 0.5));
        }
    }

    // Requests the model and runs frames until it is loaded.
    void Load(const char *model) {
        Call("REQUEST_MODEL", {Joaat(model)});
        Frames(WorldState::kModelLoadFrames);
        // A failure here leaves only Load. Vehicle, Ped and Prop still go on to their create call,
        // in a test already marked as failed.
        ASSERT_EQ(CallInt("HAS_MODEL_LOADED", {Joaat(model)}), 1) << model;
    }
    // Loading runs frames even when the model is loaded already. Entities placed earlier live
    // through those frames, so set up whatever must not move yet after the last of these calls.
    std::int32_t Vehicle(const char *model, Vec3 at, float heading = 0) {
        Load(model);
        return CallInt("CREATE_VEHICLE", {Joaat(model), F(at.x), F(at.y), F(at.z), F(heading), 0, 1});
    }
    std::int32_t Ped(const char *model, Vec3 at, float heading = 0) {
        Load(model);
        return CallInt("CREATE_PED", {4, Joaat(model), F(at.x), F(at.y), F(at.z), F(heading), 0, 1});
    }
    std::int32_t Prop(const char *model, Vec3 at) {
        Load(model);
        return CallInt("CREATE_OBJECT", {Joaat(model), F(at.x), F(at.y), F(at.z), 0, 1, 0});
    }
    Vec3 Coords(std::int32_t handle) { return Call("GET_ENTITY_COORDS", {H(handle), 1}).Vector(); }
    bool Exists(std::int32_t handle) { return CallInt("DOES_ENTITY_EXIST", {H(handle)}) == 1; }

    World world;
    std::uint32_t frame = 0;
    bool modelled = false;
    static constexpr std::int32_t kPlayerPed = WorldState::kPlayerPed;
};

inline void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace tolvane::game::testing
