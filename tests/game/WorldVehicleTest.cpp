// Vehicles and the peds in their seats.
#include <cstring>

#include "Terrain.h"
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// Calls the game's natives by name and checks what other natives then report about vehicles and
// the peds in them. A test makes a vehicle, keeps its handle and passes it on through H, which
// also wraps seat numbers such as -1. State builds up from call to call, so the steps of a test
// depend on their order, and Frames advances the world where a check needs time to pass.
TEST_F(WorldTest, VehiclesAreMadeOnlyOfLoadedVehicleModels) {
    // Creation needs a model that is both loaded and a vehicle: zentorno is not requested, and the
    // cop and the cone are loaded but are not vehicles.
    struct Case {
        const char *model;
        bool load;
        bool made;
    } cases[] = {{"adder", true, true}, {"zentorno", false, false}, {"s_m_y_cop_01", true, false},
                 {"prop_roadcone02a", true, false}, {"no_such_car", true, false}};
    for (const Case &c : cases) {
        if (c.load) {
            Call("REQUEST_MODEL", {Joaat(c.model)});
            // Gives the request its full load time, so that a 0 below is not just a model still
            // loading.
            Frames(WorldState::kModelLoadFrames);
        }
        const std::int32_t made = CallInt("CREATE_VEHICLE", {Joaat(c.model), F(10), F(20), F(30), F(45), 0, 1});
        EXPECT_EQ(made != 0, c.made) << c.model;
        if (made != 0) {
            ExpectNear(Coords(made), {10, 20, 30});
            EXPECT_FLOAT_EQ(CallFloat("GET_ENTITY_HEADING", {H(made)}), 45.0f);
            EXPECT_EQ(SlotUnsigned(Call("GET_ENTITY_MODEL", {H(made)}).slots[0]), Joaat(c.model));
        }
    }
}

TEST_F(WorldTest, SeatsTakeOnePedEachAndTheDriverSitsAtMinusOne) {
    const std::int32_t car = Vehicle("sultan", {40, 40, 40});  // four seats
    const std::int32_t cop = Ped("s_m_y_cop_01", {0, 0, 40});
    // The driver is not counted as a passenger: four seats are numbered -1 to 2, which gives 3
    // passengers and makes 3 the first number out of range.
    EXPECT_EQ(CallInt("GET_VEHICLE_MAX_NUMBER_OF_PASSENGERS", {H(car)}), 3);
    EXPECT_EQ(CallInt("IS_VEHICLE_SEAT_FREE", {H(car), H(-1)}), 1);
    EXPECT_EQ(CallInt("IS_VEHICLE_SEAT_FREE", {H(car), H(3)}), 0);  // no such seat

    Call("SET_PED_INTO_VEHICLE", {kPlayerPed, H(car), H(-1)});
    EXPECT_EQ(CallInt("GET_PED_IN_VEHICLE_SEAT", {H(car), H(-1)}), kPlayerPed);
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {kPlayerPed, 0}), 1);
    EXPECT_EQ(CallInt("IS_PED_IN_VEHICLE", {kPlayerPed, H(car), 0}), 1);
    EXPECT_EQ(CallInt("GET_VEHICLE_PED_IS_IN", {kPlayerPed, 0}), car);
    ExpectNear(Coords(kPlayerPed), {40, 40, 40});

    // The first free seat, then the driver's seat taken from the player.
    Call("SET_PED_INTO_VEHICLE", {H(cop), H(car), H(-2)});
    EXPECT_EQ(CallInt("GET_PED_IN_VEHICLE_SEAT", {H(car), 0}), cop);
    EXPECT_EQ(CallInt("GET_VEHICLE_NUMBER_OF_PASSENGERS", {H(car)}), 1);
    Call("SET_PED_INTO_VEHICLE", {H(cop), H(car), H(-1)});
    EXPECT_EQ(CallInt("GET_PED_IN_VEHICLE_SEAT", {H(car), H(-1)}), cop);
    EXPECT_EQ(CallInt("IS_VEHICLE_SEAT_FREE", {H(car), 0}), 1);
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {kPlayerPed, 0}), 0);
    EXPECT_EQ(CallInt("GET_VEHICLE_PED_IS_IN", {kPlayerPed, 0}), 0);
    EXPECT_EQ(CallInt("GET_VEHICLE_PED_IS_IN", {kPlayerPed, 1}), car);  // the last one
    const Vec3 out = Coords(kPlayerPed);
    EXPECT_GT(Distance(out, {40, 40, 40}), 1.0f);
    // The exit height is the terrain at the exit point plus 1 and does not come from the car,
    // which is at 40.
    EXPECT_NEAR(out.z, GroundHeight(out.x, out.y) + 1.0f, 1e-3);

    // A velocity given while seated does not carry the ped off once out.
    Call("SET_ENTITY_VELOCITY", {H(cop), F(5), F(0), F(0)});
    Call("TASK_LEAVE_VEHICLE", {H(cop), H(car), 0});
    const Vec3 left = Coords(cop);
    // Thirty frames are half a second, so a velocity of 5 still in force would shift the ped by
    // 2.5 along x.
    Frames(30);
    ExpectNear(Coords(cop), left);
    Call("SET_PED_INTO_VEHICLE", {H(cop), H(car), H(-1)});

    // Moving a seated ped takes it out; deleting the car puts its driver out.
    Call("SET_ENTITY_COORDS", {H(cop), F(0), F(0), F(50), 0, 0, 0, 0});
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {H(cop), 0}), 0);
    Call("SET_PED_INTO_VEHICLE", {kPlayerPed, H(car), H(-1)});
    std::int32_t handle = car;
    Call("DELETE_VEHICLE", {PointerSlot(&handle)});
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {kPlayerPed, 0}), 0);
    EXPECT_TRUE(Exists(kPlayerPed));
    // Once deleted, the car is not reported even as the last vehicle.
    EXPECT_EQ(CallInt("GET_VEHICLE_PED_IS_IN", {kPlayerPed, 1}), 0);
}

TEST_F(WorldTest, APedSeatedInsideAMovingVehicleMovesWithIt) {
    const std::int32_t car = Vehicle("adder", {0, 0, 40});
    // Loaded up front, so that the refusal at the end comes from the seat number and not from a
    // missing model.
    Load("s_m_y_cop_01");
    const std::int32_t driver =
        CallInt("CREATE_PED_INSIDE_VEHICLE", {H(car), 4, Joaat("s_m_y_cop_01"), H(-1), 0, 1});
    ASSERT_NE(driver, 0);
    EXPECT_EQ(CallInt("GET_PED_IN_VEHICLE_SEAT", {H(car), H(-1)}), driver);
    Call("SET_ENTITY_HEADING", {H(car), F(0)});
    Call("SET_VEHICLE_FORWARD_SPEED", {H(car), F(12)});
    // Heading 0 faces along +y and sixty frames make one second, so a speed of 12 ends at y = 12.
    Frames(60);
    ExpectNear(Coords(driver), Coords(car));
    EXPECT_NEAR(Coords(car).y, 12.0f, 0.05f);
    EXPECT_FLOAT_EQ(CallFloat("GET_ENTITY_SPEED", {H(driver)}), 12.0f);
    // A seat that the car lacks makes no ped.
    EXPECT_EQ(CallInt("CREATE_PED_INSIDE_VEHICLE", {H(car), 4, Joaat("s_m_y_cop_01"), H(5), 0, 1}), 0);
}

TEST_F(WorldTest, EngineHealthColoursAndPlate) {
    const std::int32_t car = Vehicle("banshee", {0, 0, 40});
    EXPECT_EQ(CallInt("_0xAE31E7DF9B5B132E", {H(car)}), 0);
    Call("SET_VEHICLE_ENGINE_ON", {H(car), 1, 1});
    EXPECT_EQ(CallInt("_0xAE31E7DF9B5B132E", {H(car)}), 1);

    EXPECT_FLOAT_EQ(CallFloat("GET_VEHICLE_ENGINE_HEALTH", {H(car)}), 1000.0f);
    Call("SET_VEHICLE_ENGINE_HEALTH", {H(car), F(-10)});
    Call("SET_VEHICLE_BODY_HEALTH", {H(car), F(250)});
    EXPECT_FLOAT_EQ(CallFloat("GET_VEHICLE_BODY_HEALTH", {H(car)}), 250.0f);
    EXPECT_EQ(CallInt("IS_VEHICLE_DRIVEABLE", {H(car), 0}), 0);
    Call("SET_VEHICLE_FIXED", {H(car)});
    EXPECT_FLOAT_EQ(CallFloat("GET_VEHICLE_ENGINE_HEALTH", {H(car)}), 1000.0f);
    EXPECT_FLOAT_EQ(CallFloat("GET_VEHICLE_BODY_HEALTH", {H(car)}), 1000.0f);
    EXPECT_EQ(CallInt("IS_VEHICLE_DRIVEABLE", {H(car), 0}), 1);

    Call("SET_VEHICLE_COLOURS", {H(car), 27, 112});
    // Neither start value is an expected colour, so an output left unwritten fails the checks.
    std::int32_t primary = -1, secondary = -1;
    Call("GET_VEHICLE_COLOURS", {H(car), PointerSlot(&primary), PointerSlot(&secondary)});
    EXPECT_EQ(primary, 27);
    EXPECT_EQ(secondary, 112);

    // A plate keeps at most eight characters: the seven of TOLVANE come back without padding, and
    // the twelve of TOOLONGPLATE are cut to TOOLONGP.
    struct Case {
        const char *set, *read;
    } plates[] = {{"TOLVANE", "TOLVANE"}, {"TOOLONGPLATE", "TOOLONGP"}, {"", ""}};
    for (const Case &c : plates) {
        Call("SET_VEHICLE_NUMBER_PLATE_TEXT", {H(car), PointerSlot(c.set)});
        EXPECT_STREQ(SlotPointer<const char>(Call("GET_VEHICLE_NUMBER_PLATE_TEXT", {H(car)}).slots[0]), c.read);
    }
}

TEST_F(WorldTest, VehiclesGoOnTheGroundUpright) {
    const std::int32_t car = Vehicle("adder", {30, -20, 90});
    Call("SET_ENTITY_ROTATION", {H(car), F(20), F(10), F(45), 2, 1});
    EXPECT_EQ(CallInt("SET_VEHICLE_ON_GROUND_PROPERLY", {H(car)}), 1);
    const Vec3 at = Coords(car);
    // minimum.z is the model's lowest point relative to its origin, so the sum is the height of
    // the car's underside, which must meet the ground.
    EXPECT_NEAR(at.z + FindModel(Joaat("adder"))->minimum.z, GroundHeight(30, -20), 1e-3);
    // The pitch of 20 and the roll of 10 are levelled out, while the yaw of 45 is kept.
    ExpectNear(Call("GET_ENTITY_ROTATION", {H(car), 2}).Vector(), {0, 0, 45});
    EXPECT_EQ(CallInt("IS_VEHICLE_ON_ALL_WHEELS", {H(car)}), 1);
}
