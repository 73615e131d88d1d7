/*
 * Checks how a camera placed relative to the player projects world points to fractions of the
 * frame, where (0.5, 0.5) is the middle and y grows downwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "picture/FixedCamera.h"

using namespace tolvane::game;

namespace {

constexpr WorldPoint kPlayer{100, 200, 31};

// For points that must be visible: an empty result fails the test, and the default point avoids
// reading an empty optional.
ScreenPoint Seen(WorldPoint point) {
    auto seen = FixedCamera(kPlayer).Project(point);
    EXPECT_TRUE(seen.has_value());
    return seen.value_or(ScreenPoint{});
}

}  // namespace

TEST(FixedCamera, ThePlayerIsInTheMiddle) {
    ScreenPoint player = Seen(kPlayer);
    EXPECT_NEAR(player.x, 0.5f, 1e-5);
    EXPECT_NEAR(player.y, 0.5f, 1e-5);
}

TEST(FixedCamera, EastIsRightUpIsUpNorthIsFartherAndSmaller) {
    ScreenPoint player = Seen(kPlayer);
    ScreenPoint east = Seen({kPlayer.x + 3, kPlayer.y, kPlayer.z});
    ScreenPoint above = Seen({kPlayer.x, kPlayer.y, kPlayer.z + 3});
    ScreenPoint north = Seen({kPlayer.x, kPlayer.y + 20, kPlayer.z});
    EXPECT_GT(east.x, player.x + 0.05f);
    EXPECT_NEAR(east.y, player.y, 1e-5);
    EXPECT_LT(above.y, player.y - 0.05f);
    EXPECT_LT(north.y, player.y);  // the ground recedes upwards
    EXPECT_LT(north.heightPerMetre, player.heightPerMetre / 2);
    // Ten metres away with a 50 degree field, one metre is about a tenth of the frame.
    EXPECT_NEAR(player.heightPerMetre, 0.5f / std::tan(25.0f * 3.14159265f / 180.0f) / std::hypot(10.0f, 7.0f),
                1e-4);
}

TEST(FixedCamera, NothingBehindIt) {
    FixedCamera camera(kPlayer);
    EXPECT_FALSE(camera.Project({kPlayer.x, kPlayer.y - 30, kPlayer.z}).has_value());
    // This is the camera's own position, where the depth is zero and there is nothing to divide
    // by.
    EXPECT_FALSE(camera.Project({kPlayer.x, kPlayer.y - FixedCamera::kBehind, kPlayer.z + FixedCamera::kAbove})
                     .has_value());
    EXPECT_GT(camera.GroundFlattening(), 0.3f);
    EXPECT_LT(camera.GroundFlattening(), 0.9f);
}
