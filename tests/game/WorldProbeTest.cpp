// Ray casts against the terrain and the entities.
#include "Terrain.h"
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

namespace {

// The numbers start at -1, so a value that the native never wrote cannot be taken for a 0 it
// answered.
struct Hit {
    std::int32_t status = -1, hit = -1, entity = -1;
    Vec3 position, normal;
};

}  // namespace

class WorldProbeTest : public WorldTest {
protected:
    // The caller picks the native, since the immediate ray and the asynchronous probe take the
    // same arguments. The number returned is a probe to be read with Result.
    std::int32_t Start(const char *native, Vec3 a, Vec3 b, std::int32_t flags, std::int32_t ignore = 0) {
        return CallInt(native, {F(a.x), F(a.y), F(a.z), F(b.x), F(b.y), F(b.z), H(flags), H(ignore), 7});
    }
    // Inside this class the name means this method and hides the fixture's Result struct. The
    // native returns the status and writes the rest through pointers: 2 is ready, 1 still waiting,
    // and 0 no such probe.
    Hit Result(std::int32_t probe) {
        Hit hit;
        Vector3Record end{}, normal{};
        hit.status = CallInt("_GET_RAYCAST_RESULT", {H(probe), PointerSlot(&hit.hit), PointerSlot(&end),
                                                      PointerSlot(&normal), PointerSlot(&hit.entity)});
        hit.position = {end.x, end.y, end.z};
        hit.normal = {normal.x, normal.y, normal.z};
        return hit;
    }
    Hit Cast(Vec3 a, Vec3 b, std::int32_t flags, std::int32_t ignore = 0) {
        return Result(Start("_CAST_RAY_POINT_TO_POINT", a, b, flags, ignore));
    }
};

TEST_F(WorldProbeTest, ARayDownMeetsTheGround) {
    const Hit hit = Cast({40, 70, 200}, {40, 70, -50}, 1);
    EXPECT_EQ(hit.status, 2);
    EXPECT_EQ(hit.hit, 1);
    EXPECT_EQ(hit.entity, 0);
    ExpectNear(hit.position, {40, 70, GroundHeight(40, 70)}, 1e-3f);
    ExpectNear(hit.normal, GroundNormal(40, 70));
    const Hit miss = Cast({40, 70, 200}, {40, 70, 100}, -1);  // stops short
    EXPECT_EQ(miss.hit, 0);
    // A ray that meets nothing reports its own end point as the position.
    ExpectNear(miss.position, {40, 70, 100});
}

TEST_F(WorldProbeTest, ARayMeetsTheNearestEntityOfItsFlags) {
    const std::int32_t near = Vehicle("adder", {0, 10, 40});
    const std::int32_t far = Vehicle("adder", {0, 20, 40});
    const std::int32_t cop = Ped("s_m_y_cop_01", {0, 5, 40});
    // The ray runs along y from 0 to 30. A car reaches 2.3 units back from its middle and a ped
    // 0.3, so the hits lie at 7.7, 17.7 and 4.7. With nothing of its kind in the way, the ray ends
    // at 30.
    struct Case {
        std::int32_t flags, ignore, entity;
        float y;  // where it meets
    } cases[] = {
        {2, 0, near, 10 - 2.3f},      // vehicles: the car's back
        {2, near, far, 20 - 2.3f},    // passing through the nearer one
        {-1, 0, cop, 5 - 0.3f},       // everything: the cop first
        {16, 0, 0, 30},               // props only: nothing here
    };
    for (const Case &c : cases) {
        const Hit hit = Cast({0, 0, 40}, {0, 30, 40}, c.flags, c.ignore);
        EXPECT_EQ(hit.entity, c.entity) << c.flags;
        EXPECT_EQ(hit.hit, c.entity != 0) << c.flags;
        EXPECT_NEAR(hit.position.y, c.y, 1e-3) << c.flags;
        if (c.entity != 0)
            ExpectNear(hit.normal, {0, -1, 0});
    }
    // A turned car is met on its side.
    Call("SET_ENTITY_HEADING", {H(near), F(90)});
    // Turned by 90 degrees, the car shows its side, which is 1 unit from its middle, so the ray
    // meets it at 9 and no longer at 7.7.
    EXPECT_NEAR(Cast({0, 0, 40}, {0, 30, 40}, 2).position.y, 10 - 1.0f, 1e-3);
}

// Asking in the frame of the start gives 1 and does not use the probe up. Once the result has been
// read with status 2 the probe is gone, and it then answers 0 just like a number that was never
// given out.
TEST_F(WorldProbeTest, AnAsynchronousProbeIsReadyNextFrameAndReadOnce) {
    Frames(1);
    const std::int32_t probe = Start("_0x7EE9F5D83DD4F90E", {0, 0, 200}, {0, 0, -50}, 1);
    EXPECT_EQ(Result(probe).status, 1);
    Frames(1);
    const Hit hit = Result(probe);
    EXPECT_EQ(hit.status, 2);
    EXPECT_EQ(hit.hit, 1);
    EXPECT_EQ(Result(probe).status, 0);
    EXPECT_EQ(Result(12345).status, 0);
}
