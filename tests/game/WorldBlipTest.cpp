// Blips and the waypoint.
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

TEST_F(WorldTest, BlipsForPlacesAndEntities) {
    const std::int32_t place = CallInt("ADD_BLIP_FOR_COORD", {F(10), F(20), F(30)});
    const std::int32_t car = Vehicle("adder", {5, 5, 40});
    const std::int32_t onCar = CallInt("ADD_BLIP_FOR_ENTITY", {H(car)});
    ASSERT_NE(place, 0);
    ASSERT_NE(onCar, 0);
    EXPECT_NE(place, onCar);
    // No entity has the handle 999, so no blip is made and 0 comes back. That is why 0 can stand
    // for "no blip" in the checks above.
    EXPECT_EQ(CallInt("ADD_BLIP_FOR_ENTITY", {H(999)}), 0);
    ExpectNear(Call("GET_BLIP_COORDS", {H(place)}).Vector(), {10, 20, 30});
    // The type tells what a blip is tied to: 4 for a fixed place, 1 for this vehicle.
    EXPECT_EQ(CallInt("GET_BLIP_INFO_ID_TYPE", {H(place)}), 4);
    EXPECT_EQ(CallInt("GET_BLIP_INFO_ID_TYPE", {H(onCar)}), 1);
    EXPECT_EQ(CallInt("GET_BLIP_INFO_ID_ENTITY_INDEX", {H(onCar)}), car);
    // The link is followed both ways: from blip to vehicle just above, from vehicle back to blip
    // here.
    EXPECT_EQ(CallInt("GET_BLIP_FROM_ENTITY", {H(car)}), onCar);

    // An entity's blip goes where the entity goes, and with it.
    Call("SET_ENTITY_COORDS", {H(car), F(-7), F(8), F(41), 0, 0, 0, 0});
    ExpectNear(Call("GET_BLIP_COORDS", {H(onCar)}).Vector(), {-7, 8, 41});
    // Deleting goes through a pointer to the handle and may write to it, so a copy is passed and
    // car keeps its number.
    std::int32_t handle = car;
    Call("DELETE_VEHICLE", {PointerSlot(&handle)});
    EXPECT_EQ(CallInt("DOES_BLIP_EXIST", {H(onCar)}), 0);

    Call("SET_BLIP_SPRITE", {H(place), 225});
    Call("SET_BLIP_COLOUR", {H(place), 3});
    Call("SET_BLIP_NAME_FROM_TEXT_FILE", {H(place), PointerSlot("Home")});
    EXPECT_EQ(CallInt("GET_BLIP_SPRITE", {H(place)}), 225);
    EXPECT_EQ(CallInt("GET_BLIP_COLOUR", {H(place)}), 3);
    // The name is read straight from the world's state instead of through a native.
    EXPECT_EQ(world.State().FindBlip(place)->name, "Home");
    std::int32_t blip = place;
    // REMOVE_BLIP sets the caller's variable to 0. Because it is given a copy, place still holds
    // the old handle and can be used to ask whether the blip is gone.
    Call("REMOVE_BLIP", {PointerSlot(&blip)});
    EXPECT_EQ(blip, 0);
    EXPECT_EQ(CallInt("DOES_BLIP_EXIST", {H(place)}), 0);
}

TEST_F(WorldTest, TheBlipNameIsTheComposedText) {
    const std::int32_t blip = CallInt("ADD_BLIP_FOR_COORD", {F(1), F(2), F(3)});
    // Stands in for the text that a script would have composed. The native takes no name itself;
    // it asks this callback for one when it is called.
    world.State().takeText = [] { return std::string("Safehouse"); };
    Call("_0xBC38B49BCB83BC9B", {H(blip)});  // END_TEXT_COMMAND_SET_BLIP_NAME
    EXPECT_EQ(world.State().FindBlip(blip)->name, "Safehouse");
}

TEST_F(WorldTest, TheWaypointIsABlipOfItsSprite) {
    // The waypoint is looked up by sprite 8, and until one is set that lookup finds nothing.
    EXPECT_EQ(CallInt("IS_WAYPOINT_ACTIVE"), 0);
    EXPECT_EQ(CallInt("GET_FIRST_BLIP_INFO_ID", {8}), 0);
    // A plain blip made earlier, which the lookup by sprite 8 has to pass over.
    Call("ADD_BLIP_FOR_COORD", {F(1), F(1), F(1)});
    Call("SET_NEW_WAYPOINT", {F(300), F(-120)});
    EXPECT_EQ(CallInt("IS_WAYPOINT_ACTIVE"), 1);
    const std::int32_t waypoint = CallInt("GET_FIRST_BLIP_INFO_ID", {8});
    ASSERT_NE(waypoint, 0);
    // A waypoint is set with x and y only, so its height reads as 0.
    ExpectNear(Call("GET_BLIP_INFO_ID_COORD", {H(waypoint)}).Vector(), {300, -120, 0});
    EXPECT_EQ(CallInt("GET_NEXT_BLIP_INFO_ID", {8}), 0);
    Call("SET_NEW_WAYPOINT", {F(5), F(6)});  // moves the one waypoint
    // The handle stays the same after the second call, so a script that kept it sees the new
    // position, and there is still a single waypoint.
    EXPECT_EQ(CallInt("GET_FIRST_BLIP_INFO_ID", {8}), waypoint);
    ExpectNear(Call("GET_BLIP_INFO_ID_COORD", {H(waypoint)}).Vector(), {5, 6, 0});
    Call("SET_WAYPOINT_OFF");
    EXPECT_EQ(CallInt("IS_WAYPOINT_ACTIVE"), 0);
    EXPECT_EQ(CallInt("DOES_BLIP_EXIST", {H(waypoint)}), 0);
}

TEST_F(WorldTest, BlipsOfOneSpriteAreWalkedInOrder) {
    std::vector<std::int32_t> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(CallInt("ADD_BLIP_FOR_COORD", {F(i), 0, 0}));
        // The sprite is 1 + i % 2, which puts a blip of sprite 2 between two of sprite 1. The walk
        // therefore has to skip one.
        Call("SET_BLIP_SPRITE", {H(made.back()), 1 + static_cast<std::uint64_t>(i % 2)});
    }
    // Sprites 1, 2, 1.
    EXPECT_EQ(CallInt("GET_FIRST_BLIP_INFO_ID", {1}), made[0]);
    // The call names a sprite but no blip, so the place reached is remembered between calls.
    // GET_FIRST_BLIP_INFO_ID has to come first, and 0 marks the end of the walk.
    EXPECT_EQ(CallInt("GET_NEXT_BLIP_INFO_ID", {1}), made[2]);
    EXPECT_EQ(CallInt("GET_NEXT_BLIP_INFO_ID", {1}), 0);
    EXPECT_EQ(CallInt("GET_FIRST_BLIP_INFO_ID", {2}), made[1]);
}
