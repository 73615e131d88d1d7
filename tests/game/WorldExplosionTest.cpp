// Explosions and what they spare.
#include <vector>

#include "WorldFixture.h"
#include "tolvane/KeyState.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

// Near, god and proof each stand 1 unit from the blast centre at (0, 0, 40), so only the flags can
// explain why the last two keep full health where near dies. The car and the player are 2 units
// off, middle 6 and far 20, which gives death, partial harm and none at all.
TEST_F(WorldTest, AnExplosionHurtsLessTheFartherAndSparesTheInvincible) {
    const std::int32_t near = Ped("s_m_y_cop_01", {1, 0, 40});
    const std::int32_t middle = Ped("s_m_y_cop_01", {6, 0, 40});
    const std::int32_t far = Ped("s_m_y_cop_01", {20, 0, 40});
    const std::int32_t god = Ped("s_m_y_cop_01", {0, 1, 40});
    const std::int32_t proof = Ped("s_m_y_cop_01", {0, -1, 40});
    const std::int32_t car = Vehicle("adder", {0, 2, 40});
    Call("SET_ENTITY_INVINCIBLE", {H(god), 1});
    Call("SET_ENTITY_PROOFS", {H(proof), 0, 0, 1, 0, 0, 0, 0, 0});
    // The engine is put on first, so that the later reading of 0 shows a real change and not the
    // state the car began in.
    Call("SET_VEHICLE_ENGINE_ON", {H(car), 1, 1});
    Call("SET_ENTITY_COORDS", {kPlayerPed, F(0), F(-2), F(40), 0, 0, 0, 0});
    Call("SET_PLAYER_INVINCIBLE", {0, 1});

    Call("ADD_EXPLOSION", {F(0), F(0), F(40), 2, F(1), 1, 0, F(1)});
    EXPECT_EQ(CallInt("IS_ENTITY_DEAD", {H(near), 0}), 1);
    EXPECT_EQ(CallInt("IS_ENTITY_DEAD", {H(middle), 0}), 0);
    EXPECT_LT(CallInt("GET_ENTITY_HEALTH", {H(middle)}), 200);
    EXPECT_EQ(CallInt("GET_ENTITY_HEALTH", {H(far)}), 200);
    EXPECT_EQ(CallInt("GET_ENTITY_HEALTH", {H(god)}), 200);
    EXPECT_EQ(CallInt("GET_ENTITY_HEALTH", {H(proof)}), 200);
    EXPECT_EQ(CallInt("GET_ENTITY_HEALTH", {kPlayerPed}), 200);
    EXPECT_LT(CallFloat("GET_VEHICLE_ENGINE_HEALTH", {H(car)}), 1000.0f);
    EXPECT_LT(CallFloat("GET_VEHICLE_BODY_HEALTH", {H(car)}), 1000.0f);

    // Explosion type -1 matches any. The next two calls each miss for one reason: type 5 is not
    // the type 2 that went off, and a sphere of radius 5 around x 30 does not reach it.
    EXPECT_EQ(CallInt("IS_EXPLOSION_IN_SPHERE", {H(-1), F(0), F(0), F(40), F(1)}), 1);
    EXPECT_EQ(CallInt("IS_EXPLOSION_IN_SPHERE", {H(5), F(0), F(0), F(40), F(1)}), 0);
    EXPECT_EQ(CallInt("IS_EXPLOSION_IN_SPHERE", {H(2), F(30), F(0), F(40), F(5)}), 0);
    Frames(1);
    EXPECT_EQ(CallInt("IS_EXPLOSION_IN_SPHERE", {H(-1), F(0), F(0), F(40), F(1)}), 0);  // that frame's only

    // Right at a car: its engine stops and it no longer drives.
    Call("ADD_EXPLOSION", {F(0), F(2), F(40), 2, F(1), 1, 0, F(1)});
    EXPECT_EQ(CallInt("_0xAE31E7DF9B5B132E", {H(car)}), 0);
    EXPECT_EQ(CallInt("IS_VEHICLE_DRIVEABLE", {H(car), 0}), 0);
    // The first blast left the player at 200 from 2 units away because of this flag, so it has to
    // be off before the next one can kill.
    Call("SET_PLAYER_INVINCIBLE", {0, 0});
    // The owner comes ahead of the position, which moves the other arguments along by one. Near is
    // already dead here, and the explosion in its name still takes effect.
    Call("ADD_OWNED_EXPLOSION", {H(near), F(0), F(-2), F(40), 2, F(1), 1, 0, F(1)});
    EXPECT_EQ(CallInt("IS_PLAYER_DEAD", {0}), 1);
}

// Status 1 is how a new car starts and 2 keeps the player out. The car stands 2 units away, nearer
// than the 3 units from which the F key gets the player in elsewhere, so distance is not what
// stops the entry.
TEST_F(WorldTest, LocksAndCustomColoursOfVehicles) {
    Frames(1);
    const Vec3 at = Coords(kPlayerPed);
    const std::int32_t car = Vehicle("adder", {at.x + 2, at.y, at.z});
    EXPECT_EQ(CallInt("GET_VEHICLE_DOOR_LOCK_STATUS", {H(car)}), 1);
    Call("SET_VEHICLE_DOORS_LOCKED", {H(car), 2});
    EXPECT_EQ(CallInt("GET_VEHICLE_DOOR_LOCK_STATUS", {H(car)}), 2);
    tolvane::platform::SetKeyDown('F', true);
    Frames(2);
    // The key state is kept outside the fixture's world, so a key left down would still be down in
    // the next test.
    tolvane::platform::SetKeyDown('F', false);
    EXPECT_EQ(CallInt("IS_PED_IN_ANY_VEHICLE", {kPlayerPed, 0}), 0);  // locked out

    std::int32_t rgb[3] = {-1, -1, -1};
    const std::vector<std::uint64_t> out = {H(car), PointerSlot(&rgb[0]), PointerSlot(&rgb[1]), PointerSlot(&rgb[2])};
    Call("GET_VEHICLE_CUSTOM_PRIMARY_COLOUR", out);
    EXPECT_EQ(rgb[0], -1);  // none yet: left as it was
    // Each part is held to a colour's range: 255 and 128 pass unchanged, while -4 reads back as 0.
    Call("SET_VEHICLE_CUSTOM_PRIMARY_COLOUR", {H(car), 255, 128, H(-4)});
    Call("GET_VEHICLE_CUSTOM_PRIMARY_COLOUR", out);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 128);
    EXPECT_EQ(rgb[2], 0);
}
