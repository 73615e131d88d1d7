// Nearby and closest queries.
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// The vehicles stand 40, 5, 20 and 500 units away and are made in that order, so a list in order
// of creation would fail.
TEST_F(WorldTest, NearbyVehiclesFillTheScriptArrayNearestFirst) {
    const Vec3 me = Coords(kPlayerPed);
    const std::int32_t far = Vehicle("adder", {me.x + 40, me.y, me.z});
    const std::int32_t near = Vehicle("adder", {me.x + 5, me.y, me.z});
    const std::int32_t middle = Vehicle("bati", {me.x, me.y - 20, me.z});
    Vehicle("adder", {me.x + 500, me.y, me.z});  // out of reach

    // The first cell holds the room in the array and the handles follow from the second. With room
    // for 2, the nearest two are kept and the far one is dropped.
    struct Case {
        std::uint64_t capacity;
        std::vector<std::int32_t> handles;
    } cases[] = {{8, {near, middle, far}}, {2, {near, middle}}, {0, {}}};
    for (const Case &c : cases) {
        std::uint64_t cells[10];
        // The pattern fills all 64 bits of each cell. It shows a handle written only into the
        // lower half, and also any write past the last handle.
        std::fill(std::begin(cells), std::end(cells), 0xDEADDEADDEADDEADu);
        cells[0] = c.capacity;
        const std::int32_t count = CallInt("GET_PED_NEARBY_VEHICLES", {kPlayerPed, PointerSlot(cells)});
        ASSERT_EQ(count, static_cast<std::int32_t>(c.handles.size())) << c.capacity;
        // The number found is only returned. The first cell keeps the capacity that the script put
        // there.
        EXPECT_EQ(cells[0], c.capacity);
        for (std::size_t i = 0; i < c.handles.size(); ++i)
            EXPECT_EQ(cells[1 + i], IntSlot(c.handles[i]));  // zero-extended into the cell
        EXPECT_EQ(cells[1 + c.handles.size()], 0xDEADDEADDEADDEADu) << "wrote past the count";
    }
    // Without an array there is nothing to fill, and the count is 0.
    EXPECT_EQ(CallInt("GET_PED_NEARBY_VEHICLES", {kPlayerPed, 0}), 0);
}

// The player and the cop are the only two peds here, so each of them must find exactly the other
// one.
TEST_F(WorldTest, NearbyPedsLeaveOutTheAskingPed) {
    const Vec3 me = Coords(kPlayerPed);
    const std::int32_t cop = Ped("s_m_y_cop_01", {me.x + 3, me.y, me.z});
    std::uint64_t cells[4] = {3, 0, 0, 0};
    EXPECT_EQ(CallInt("GET_PED_NEARBY_PEDS", {kPlayerPed, PointerSlot(cells), H(-1)}), 1);
    EXPECT_EQ(SlotInt(cells[1]), cop);
    cells[0] = 3;
    EXPECT_EQ(CallInt("GET_PED_NEARBY_PEDS", {H(cop), PointerSlot(cells), H(-1)}), 1);
    EXPECT_EQ(SlotInt(cells[1]), kPlayerPed);
}

// From the origin the cone is 2 units away, the bati 4, the cop 6 and the adder 10, and each
// radius below is chosen to fall between them.
TEST_F(WorldTest, ClosestOfAModelWithinTheRadius) {
    const std::int32_t adder = Vehicle("adder", {10, 0, 0});
    const std::int32_t bati = Vehicle("bati", {4, 0, 0});
    const std::int32_t cone = Prop("prop_roadcone02a", {2, 0, 0});
    const std::int32_t cop = Ped("s_m_y_cop_01", {6, 0, 0});
    // Model 0 takes any vehicle, so the bati wins within 20. Asking for the adder passes over the
    // nearer bati, a radius of 3 reaches no vehicle, and 5 reaches only the bati, which is the
    // wrong model.
    struct Case {
        float radius;
        std::uint32_t model;
        std::int32_t vehicle;
    } cases[] = {{20, 0, bati}, {20, Joaat("adder"), adder}, {3, 0, 0}, {5, Joaat("adder"), 0}};
    for (const Case &c : cases)
        EXPECT_EQ(CallInt("GET_CLOSEST_VEHICLE", {0, 0, 0, F(c.radius), c.model, 70}), c.vehicle) << c.radius;
    EXPECT_EQ(CallInt("GET_CLOSEST_OBJECT_OF_TYPE", {0, 0, 0, F(5), Joaat("prop_roadcone02a"), 0}), cone);
    EXPECT_EQ(CallInt("GET_CLOSEST_OBJECT_OF_TYPE", {0, 0, 0, F(5), Joaat("prop_bench_01a"), 0}), 0);
    std::int32_t ped = -1;
    // The return value only says whether a ped was found, and its handle comes through the
    // pointer.
    EXPECT_EQ(CallInt("GET_CLOSEST_PED", {0, 0, 0, F(10), 1, 0, PointerSlot(&ped), 0, 0, H(-1)}), 1);
    EXPECT_EQ(ped, cop);
    EXPECT_EQ(CallInt("IS_ANY_VEHICLE_NEAR_POINT", {0, 0, 0, F(3)}), 0);
    // The bati at 4 units lies between the two radii, outside 3 and inside 4.5.
    EXPECT_EQ(CallInt("IS_ANY_VEHICLE_NEAR_POINT", {0, 0, 0, F(4.5f)}), 1);
}
