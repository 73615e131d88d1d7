// Peds: armour, weapons, groups and following.
#include "Terrain.h"
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// Creation answers handle 0 when it refuses. The cop model is refused for not being loaded, the
// adder for being a vehicle though loaded, and only the dog meets both conditions.
TEST_F(WorldTest, PedsAreMadeOnlyOfLoadedPedModels) {
    EXPECT_EQ(CallInt("CREATE_PED", {4, Joaat("s_m_y_cop_01"), F(0), F(0), F(40), F(0), 0, 1}), 0);
    Load("adder");
    EXPECT_EQ(CallInt("CREATE_PED", {4, Joaat("adder"), F(0), F(0), F(40), F(0), 0, 1}), 0);
    const std::int32_t dog = Ped("a_c_chop", {1, 2, 40}, 30);
    ASSERT_NE(dog, 0);
    EXPECT_EQ(CallInt("IS_PED_HUMAN", {H(dog)}), 0);
    EXPECT_EQ(CallInt("IS_PED_HUMAN", {kPlayerPed}), 1);
    EXPECT_EQ(CallInt("IS_PED_A_PLAYER", {H(dog)}), 0);
    EXPECT_EQ(CallInt("GET_ENTITY_HEALTH", {H(dog)}), 200);
}

// The rows build on each other, as each starts from the armour the last one left. 50 and 30 make
// 80, another 30 would make 110 and is held to 100, -5 is held to 0 and 250 to 100.
TEST_F(WorldTest, ArmourStaysWithinNoneAndFull) {
    struct Case {
        const char *native;
        std::int32_t amount, armour;
    } cases[] = {{"SET_PED_ARMOUR", 50, 50}, {"ADD_ARMOUR_TO_PED", 30, 80}, {"ADD_ARMOUR_TO_PED", 30, 100},
                 {"SET_PED_ARMOUR", -5, 0},  {"SET_PED_ARMOUR", 250, 100}};
    for (const Case &c : cases) {
        Call(c.native, {kPlayerPed, H(c.amount)});
        EXPECT_EQ(CallInt("GET_PED_ARMOUR", {kPlayerPed}), c.armour) << c.native << " " << c.amount;
    }
}

// The last argument of GIVE_WEAPON_TO_PED decides whether the weapon is also taken in hand. The
// first gift passes 0 and the player stays unarmed, the second passes 1 and the pistol is
// selected.
TEST_F(WorldTest, WeaponsAreGivenEquippedAndTakenAway) {
    const std::uint32_t pistol = Joaat("WEAPON_PISTOL"), rifle = Joaat("WEAPON_CARBINERIFLE");
    EXPECT_EQ(SlotUnsigned(Call("GET_SELECTED_PED_WEAPON", {kPlayerPed}).slots[0]), kUnarmed);
    Call("GIVE_WEAPON_TO_PED", {kPlayerPed, pistol, 60, 0, 0});
    EXPECT_EQ(CallInt("HAS_PED_GOT_WEAPON", {kPlayerPed, pistol, 0}), 1);
    EXPECT_EQ(SlotUnsigned(Call("GET_SELECTED_PED_WEAPON", {kPlayerPed}).slots[0]), kUnarmed);
    Call("GIVE_WEAPON_TO_PED", {kPlayerPed, pistol, 40, 0, 1});
    // Ammunition adds up when a weapon is given again: 60 and 40 make 100.
    EXPECT_EQ(CallInt("GET_AMMO_IN_PED_WEAPON", {kPlayerPed, pistol}), 100);
    EXPECT_EQ(SlotUnsigned(Call("GET_SELECTED_PED_WEAPON", {kPlayerPed}).slots[0]), pistol);
    Call("SET_CURRENT_PED_WEAPON", {kPlayerPed, rifle, 1});  // not carried: stays
    EXPECT_EQ(SlotUnsigned(Call("GET_SELECTED_PED_WEAPON", {kPlayerPed}).slots[0]), pistol);
    Call("GIVE_WEAPON_TO_PED", {kPlayerPed, Joaat("WEAPON_SPOON"), 10, 0, 1});  // no such weapon
    EXPECT_EQ(SlotUnsigned(Call("GET_SELECTED_PED_WEAPON", {kPlayerPed}).slots[0]), pistol);
    EXPECT_EQ(CallInt("IS_WEAPON_VALID", {Joaat("WEAPON_SPOON")}), 0);
    // The pistol was given under its upper-case name, and the lower-case one is just as valid,
    // because the hash ignores letter case.
    EXPECT_EQ(CallInt("IS_WEAPON_VALID", {Joaat("weapon_pistol")}), 1);
    Call("REMOVE_ALL_PED_WEAPONS", {kPlayerPed, 1});
    EXPECT_EQ(CallInt("HAS_PED_GOT_WEAPON", {kPlayerPed, pistol, 0}), 0);
    // Taking the weapons away also empties the hand, so the selection cannot name a weapon that is
    // no longer carried.
    EXPECT_EQ(SlotUnsigned(Call("GET_SELECTED_PED_WEAPON", {kPlayerPed}).slots[0]), kUnarmed);
}

TEST_F(WorldTest, AMemberOfThePlayersGroupFollowsThePlayer) {
    const std::int32_t group = CallInt("GET_PLAYER_GROUP", {0});
    EXPECT_EQ(CallInt("GET_PED_GROUP_INDEX", {kPlayerPed}), group);
    const Vec3 player = Coords(kPlayerPed);
    const std::int32_t guard = Ped("s_m_m_bouncer_01", {player.x + 30, player.y, player.z});
    Call("SET_PED_AS_GROUP_MEMBER", {H(guard), H(group)});
    EXPECT_EQ(CallInt("IS_PED_GROUP_MEMBER", {H(guard), H(group)}), 1);
    Frames(1);
    EXPECT_NEAR(CallFloat("GET_ENTITY_SPEED", {H(guard)}), 5.0f, 1e-3);  // runs when far behind
    // 600 frames are ten seconds. At 5 units a second the 27 units to cover take under six, which
    // leaves room for slowing down near the player.
    Frames(600);
    const Vec3 near = Coords(guard);
    EXPECT_LT(Distance(near, player), 3.0f);
    // A ped's position lies one unit above the ground it stands on, and it has to follow the
    // terrain while walking.
    EXPECT_NEAR(near.z, GroundHeight(near.x, near.y) + 1.0f, 1e-3);  // on its feet
    EXPECT_EQ(CallFloat("GET_ENTITY_SPEED", {H(guard)}), 0.0f);

    // The player moves off; the follower comes after, until it leaves the group.
    Call("SET_ENTITY_COORDS", {kPlayerPed, F(player.x), F(player.y + 20), F(player.z), 0, 0, 0, 0});
    Frames(600);
    EXPECT_LT(Distance(Coords(guard), Coords(kPlayerPed)), 3.0f);
    // Leaving the group comes before the player's move. The guard is then within 3 units of the
    // old place and the player goes 20 away, so at least about 17 remain if the guard stays, well
    // over the 15 asked for.
    Call("REMOVE_PED_FROM_GROUP", {H(guard)});
    Call("SET_ENTITY_COORDS", {kPlayerPed, F(player.x), F(player.y), F(player.z), 0, 0, 0, 0});
    Frames(600);
    EXPECT_GT(Distance(Coords(guard), Coords(kPlayerPed)), 15.0f);
}

// The offset is (0, -4, 0) from a car at the origin with heading 0, so the ped should end up near
// (0, -4).
TEST_F(WorldTest, AFollowTaskEndsWithClearTasks) {
    const std::int32_t car = Vehicle("adder", {0, 0, 40});
    const std::int32_t fan = Ped("a_m_y_business_01", {10, 0, 40});
    Call("TASK_FOLLOW_TO_OFFSET_OF_ENTITY", {H(fan), H(car), F(0), F(-4), F(0), F(1), H(-1), F(1), 1});
    Frames(300);
    const Vec3 behind = Coords(fan);
    EXPECT_NEAR(behind.x, 0.0f, 1.0f);
    EXPECT_NEAR(behind.y, -4.0f, 1.0f);
    Call("CLEAR_PED_TASKS", {H(fan)});
    // The car moves only after the task is cleared. A task still running would draw the ped
    // towards it during the next second, and the ped would no longer be at its old place.
    Call("SET_ENTITY_COORDS", {H(car), F(50), F(50), F(40), 0, 0, 0, 0});
    Frames(60);
    ExpectNear(Coords(fan), behind);
}

// The stranger stands nearer to the player than the guard does, so being left behind comes from
// not being in the group. The other member is 60 units off and stays out for its distance.
TEST_F(WorldTest, ThePlayersGroupRidesAlong) {
    const Vec3 at = Coords(kPlayerPed);
    const std::int32_t car = Vehicle("sultan", {at.x + 4, at.y, at.z});
    const std::int32_t guard = Ped("s_m_m_bouncer_01", {at.x + 2, at.y, at.z});
    const std::int32_t stranger = Ped("a_m_y_business_01", {at.x + 1, at.y, at.z});
    const std::int32_t away = Ped("s_m_m_bouncer_01", {at.x + 60, at.y, at.z});
    // Joining waits until all peds are made, because each Ped call runs frames in which a member
    // would already walk towards the player and spoil the distances. The group is given by its
    // number here, not asked for with GET_PLAYER_GROUP.
    Call("SET_PED_AS_GROUP_MEMBER", {H(guard), 1});
    Call("SET_PED_AS_GROUP_MEMBER", {H(away), 1});
    Call("SET_PED_INTO_VEHICLE", {kPlayerPed, H(car), H(-1)});
    Frames(1);
    EXPECT_EQ(CallInt("GET_VEHICLE_PED_IS_IN", {H(guard), 0}), car);
    // Seat -1 is the driver's, taken by the player, and the guard gets seat 0, the first one for a
    // passenger.
    EXPECT_EQ(CallInt("GET_PED_IN_VEHICLE_SEAT", {H(car), 0}), guard);
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {H(stranger), 0}), 0);
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {H(away), 0}), 0);  // too far to get in
    Call("TASK_LEAVE_VEHICLE", {kPlayerPed, H(car), 0});
    Frames(1);
    // One frame is enough for the guard to follow the player out, as it was for getting in.
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {H(guard), 0}), 0);
}
