// Entities: what every ped, vehicle and prop has.
#include "Terrain.h"
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

TEST_F(WorldTest, CoordinatesComeBackAsAVector3InThreeSlots) {
    // 1.5, -2 and 30.25 have exact binary forms, so the slots can be compared bit for bit below.
    Call("SET_ENTITY_COORDS", {kPlayerPed, F(1.5f), F(-2.0f), F(30.25f), 0, 0, 0, 1});
    Result coords = Call("GET_ENTITY_COORDS", {kPlayerPed, 1});
    EXPECT_EQ(coords.slots[0], F(1.5f));
    EXPECT_EQ(coords.slots[1], F(-2.0f));
    EXPECT_EQ(coords.slots[2], F(30.25f));
    // A Vector3 fills three slots; the fourth has to be left at zero.
    EXPECT_EQ(coords.slots[3], 0u);
}

// Every reader of an entity that does not exist leaves the game's zeros.
TEST_F(WorldTest, ReadersOfAMissingEntityLeaveZeros) {
    const char *readers[] = {"GET_ENTITY_COORDS", "GET_ENTITY_HEADING", "GET_ENTITY_ROTATION", "GET_ENTITY_VELOCITY",
                             "GET_ENTITY_SPEED", "GET_ENTITY_FORWARD_VECTOR", "GET_ENTITY_HEALTH",
                             "GET_ENTITY_MAX_HEALTH", "IS_ENTITY_DEAD", "GET_ENTITY_MODEL", "GET_ENTITY_TYPE",
                             "IS_ENTITY_A_PED", "GET_PED_ARMOUR", "GET_VEHICLE_ENGINE_HEALTH",
                             "GET_VEHICLE_NUMBER_PLATE_TEXT", "GET_PED_IN_VEHICLE_SEAT", "IS_PED_IN_ANY_VEHICLE",
                             "GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS"};
    for (const char *name : readers) {
        Result r = Call(name, {12345, 1});
        // A zero result alone would not tell an answer about a missing entity from a native that
        // is not handled at all, so the flag is checked too.
        EXPECT_TRUE(modelled) << name;
        EXPECT_EQ(r.slots[0] | r.slots[1] | r.slots[2], 0u) << name;
    }
}

TEST_F(WorldTest, HeadingsAreKeptWithinAFullTurn) {
    // Heading and yaw describe one angle in two ranges. The heading is read from 0 up to 360, so
    // -90 becomes 270 and both 370 and 720 wrap. The yaw lies around zero, so a heading of 200 is
    // read as 200 - 360 = -160.
    struct Case {
        float set, read, yaw;
    } cases[] = {{90, 90, 90}, {370, 10, 10}, {-90, 270, -90}, {0, 0, 0}, {720, 0, 0}, {200, 200, -160}};
    for (const Case &c : cases) {
        Call("SET_ENTITY_HEADING", {kPlayerPed, F(c.set)});
        EXPECT_FLOAT_EQ(CallFloat("GET_ENTITY_HEADING", {kPlayerPed}), c.read) << c.set;
        EXPECT_NEAR(Call("GET_ENTITY_ROTATION", {kPlayerPed, 2}).Vector().z, c.yaw, 1e-3) << c.set;
    }
}

TEST_F(WorldTest, ForwardFollowsHeadingAndPitch) {
    // Heading 0 looks along +y and grows anticlockwise, so 90 looks along -x. A pitch of 90 looks
    // straight up.
    struct Case {
        float heading, pitch;
        Vec3 forward;
    } cases[] = {{0, 0, {0, 1, 0}}, {90, 0, {-1, 0, 0}}, {180, 0, {0, -1, 0}}, {270, 0, {1, 0, 0}},
                 {0, 90, {0, 0, 1}}};
    for (const Case &c : cases) {
        Call("SET_ENTITY_ROTATION", {kPlayerPed, F(c.pitch), 0, F(c.heading), 2, 1});
        ExpectNear(Call("GET_ENTITY_FORWARD_VECTOR", {kPlayerPed}).Vector(), c.forward);
    }
    Call("SET_ENTITY_ROTATION", {kPlayerPed, 0, 0, F(90), 2, 1});
    const Vec3 at = Coords(kPlayerPed);
    // The offset is given in the entity's own axes. With heading 90, five units ahead become five
    // along -x in the world, while one unit up stays one up.
    ExpectNear(Call("GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS", {kPlayerPed, F(0), F(5), F(1)}).Vector(),
               {at.x - 5, at.y, at.z + 1});
}

TEST_F(WorldTest, VelocityMovesTheEntityEachFrameUnlessFrozen) {
    const std::int32_t car = Vehicle("adder", {0, 0, 50});
    Call("SET_ENTITY_VELOCITY", {H(car), F(6), F(0), F(0)});
    EXPECT_FLOAT_EQ(CallFloat("GET_ENTITY_SPEED", {H(car)}), 6.0f);
    Frames(60);  // one second
    // Each frame moves the car 0.1 units at speed 6. The tolerance is half of that, so one frame
    // too many or too few would fail the test.
    EXPECT_NEAR(Coords(car).x, 6.0f, 0.05f);
    Call("FREEZE_ENTITY_POSITION", {H(car), 1});
    Frames(60);
    EXPECT_NEAR(Coords(car).x, 6.0f, 0.05f);
    // The speed reads 0 while frozen, yet the velocity is kept: after unfreezing, 30 frames carry
    // the car 3 units further, from 6 to 9, without a new SET_ENTITY_VELOCITY.
    EXPECT_EQ(CallFloat("GET_ENTITY_SPEED", {H(car)}), 0.0f);
    Call("FREEZE_ENTITY_POSITION", {H(car), 0});
    Frames(30);
    EXPECT_NEAR(Coords(car).x, 9.0f, 0.05f);
    // Relative to a car that faces west, the motion is to its right.
    Call("SET_ENTITY_HEADING", {H(car), F(90)});
    ExpectNear(Call("GET_ENTITY_SPEED_VECTOR", {H(car), 1}).Vector(), {0, -6, 0});
}

TEST_F(WorldTest, HealthAndDeathByKind) {
    const std::int32_t ped = Ped("s_m_y_cop_01", {5, 5, 40});
    const std::int32_t car = Vehicle("adder", {0, 0, 40});
    // The rows run in order on the same entities. A ped is dead at 100 or less, so 101 lives and
    // 100 does not; a vehicle dies only at 0. A negative health is stored as 0, which is why -5
    // reads back as 0.
    struct Case {
        std::int32_t entity;
        std::int32_t health;
        int dead;
    } cases[] = {{ped, 200, 0}, {ped, 101, 0}, {ped, 100, 1}, {ped, 0, 1}, {car, 1, 0}, {car, 0, 1}, {car, -5, 1},
                 {kPlayerPed, 150, 0}, {kPlayerPed, 50, 1}};
    EXPECT_EQ(CallInt("GET_ENTITY_MAX_HEALTH", {H(ped)}), 200);
    EXPECT_EQ(CallInt("GET_ENTITY_MAX_HEALTH", {H(car)}), 1000);
    for (const Case &c : cases) {
        Call("SET_ENTITY_HEALTH", {H(c.entity), H(c.health), 0, 0});
        EXPECT_EQ(CallInt("GET_ENTITY_HEALTH", {H(c.entity)}), std::max(0, c.health));
        EXPECT_EQ(CallInt("IS_ENTITY_DEAD", {H(c.entity), 0}), c.dead) << c.entity << " " << c.health;
    }
    // Relies on the last row, which left the player's ped at 50 and thus dead.
    EXPECT_EQ(CallInt("IS_PLAYER_DEAD", {0}), 1);
}

TEST_F(WorldTest, OnlyMissionEntitiesAreDeletedAndTheHandleIsCleared) {
    const std::int32_t mine = Vehicle("adder", {0, 0, 40});
    // Spawned directly in the world with false as its last argument, which gives a vehicle that no
    // script owns. The one made through the helper counts as a mission entity from the start.
    const std::int32_t theirs =
        world.State().Spawn(EntityKind::Vehicle, *FindModel(Joaat("adder")), {}, 0, false).handle;
    EXPECT_EQ(CallInt("IS_ENTITY_A_MISSION_ENTITY", {H(mine)}), 1);
    EXPECT_EQ(CallInt("IS_ENTITY_A_MISSION_ENTITY", {H(theirs)}), 0);

    std::int32_t handle = theirs;
    Call("DELETE_VEHICLE", {PointerSlot(&handle)});
    // A refused deletion leaves the handle as it was, so the caller can tell it from a successful
    // one, which writes 0.
    EXPECT_EQ(handle, theirs);
    EXPECT_TRUE(Exists(theirs));
    Call("SET_ENTITY_AS_MISSION_ENTITY", {H(theirs), 1, 1});
    Call("DELETE_ENTITY", {PointerSlot(&handle)});
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(Exists(theirs));

    handle = mine;
    Call("SET_VEHICLE_AS_NO_LONGER_NEEDED", {PointerSlot(&handle)});
    // Giving the vehicle up neither clears the handle nor removes the vehicle. It is only marked,
    // and it stops being a mission entity.
    EXPECT_EQ(handle, mine);
    EXPECT_TRUE(world.State().Find(mine)->noLongerNeeded);
    EXPECT_EQ(CallInt("IS_ENTITY_A_MISSION_ENTITY", {H(mine)}), 0);

    std::int32_t player = kPlayerPed;
    // Marking the player's ped as a mission entity first removes the usual reason for a refusal,
    // so what the check below sees is a rule for the player alone.
    Call("SET_ENTITY_AS_MISSION_ENTITY", {H(player), 1, 1});
    Call("DELETE_ENTITY", {PointerSlot(&player)});
    EXPECT_TRUE(Exists(kPlayerPed));
    Call("DELETE_ENTITY", {0});  // a null pointer is ignored
}

TEST_F(WorldTest, HandlesAreNeverReused) {
    const std::int32_t first = Prop("prop_roadcone02a", {1, 2, 3});
    std::int32_t handle = first;
    Call("DELETE_OBJECT", {PointerSlot(&handle)});
    // Same model and same place as the deleted prop, made straight after it: if handles were
    // handed out again, the number would most likely come back here.
    const std::int32_t second = CallInt("CREATE_OBJECT", {Joaat("prop_roadcone02a"), F(1), F(2), F(3), 0, 1, 0});
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(Exists(first));
}

TEST_F(WorldTest, EntityTypesAndKindTests) {
    const std::int32_t ped = Ped("a_m_y_business_01", {});
    const std::int32_t car = Vehicle("bati", {});
    const std::int32_t cone = Prop("prop_roadcone02a", {});
    // The types are 1 for a ped, 2 for a vehicle and 3 for an object, and exactly one kind test
    // agrees with each. The handle 777 belongs to nothing, so its type is 0 and all three tests
    // say no.
    struct Case {
        std::int32_t entity;
        int type, isPed, isVehicle, isObject;
    } cases[] = {{ped, 1, 1, 0, 0}, {car, 2, 0, 1, 0}, {cone, 3, 0, 0, 1}, {777, 0, 0, 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(CallInt("GET_ENTITY_TYPE", {H(c.entity)}), c.type);
        EXPECT_EQ(CallInt("IS_ENTITY_A_PED", {H(c.entity)}), c.isPed);
        EXPECT_EQ(CallInt("IS_ENTITY_A_VEHICLE", {H(c.entity)}), c.isVehicle);
        EXPECT_EQ(CallInt("IS_ENTITY_AN_OBJECT", {H(c.entity)}), c.isObject);
    }
}

TEST_F(WorldTest, PropsGoOnTheGround) {
    // Created at height 99 so that the placing has to change z. The ground is sampled at the
    // prop's own x and y, 20 and 30, and the height above it must then be zero.
    const std::int32_t crate = Prop("prop_box_wood02a", {20, 30, 99});
    EXPECT_EQ(CallInt("PLACE_OBJECT_ON_GROUND_PROPERLY", {H(crate)}), 1);
    EXPECT_FLOAT_EQ(Coords(crate).z, GroundHeight(20, 30));
    EXPECT_NEAR(CallFloat("GET_ENTITY_HEIGHT_ABOVE_GROUND", {H(crate)}), 0.0f, 1e-4);
}
