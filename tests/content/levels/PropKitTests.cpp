/*
 * Checks the level building kit by its results: the height at which a ray lands on a cylinder, and
 * how long a generated texture lives. The first test builds two drums, steps the app and drops
 * rays onto them; the second counts on shared ownership, letting go of materials one by one and
 * watching the texture through a weak pointer.
 */
#include "content/levels/PropKit.h"
#include "engine/physics/Physics.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using namespace Content::PropKit;

/// Where something dropped straight down onto `x, z` from high above lands.
float LandingHeight(float x, float z) {
    // Covers heights from 10 down to -10.
    const std::optional<RayHit> hit = Physics::Raycast({{x, 10, z}, Axis::Down}, 20, {.triggers = Triggers::Ignore});
    // A miss gives -1, which no prop standing on the ground at zero can give.
    return hit ? hit->point.y : -1;
}

TEST(PropKitDrum, IsSolidUpToItsRimWhetherWideOrTall) {
    GameTestApp app;
    SceneObject& props = SceneObject::Create("Props");
    const MaterialPtr material = Surface(Pattern::Brick, Palette::Orange, Palette::Cream);
    // A fountain's basin, far wider than tall, and a barrel taller than wide.
    Cylinder(props, "Basin", {0, 0, 0}, 1.8F, 0.75F, material);
    Cylinder(props, "Barrel", {6, 0, 0}, 0.45F, 1.1F, material);
    app.Step();

    EXPECT_NEAR(LandingHeight(0, 0), 0.75F, 0.06F) << "the basin is no ball standing out of its rim";
    // Well off the centre but inside the radius of 1.8. A rounded top would be lower here than in
    // the middle, so equal heights prove it flat.
    EXPECT_NEAR(LandingHeight(1.2F, 0), 0.75F, 0.06F);
    EXPECT_NEAR(LandingHeight(6, 0), 1.1F, 0.06F);
    EXPECT_EQ(LandingHeight(0, 2.2F), -1) << "nothing beyond the rim";
}

TEST(PropKitSurface, SharesAPatternWhileALevelUsesItAndLetsItGoWithTheLevel) {
    GameTestApp app;
    MaterialPtr brick = Surface(Pattern::Brick, Palette::Orange, Palette::Cream);
    MaterialPtr again = Surface(Pattern::Brick, Palette::Orange, Palette::Cream);
    EXPECT_EQ(brick->texture, again->texture) << "one pattern, made once";
    // The same two colours in swapped roles must give another texture, so their order is part of
    // what identifies a pattern.
    EXPECT_NE(Surface(Pattern::Brick, Palette::Cream, Palette::Orange)->texture, brick->texture);

    // A weak pointer does not keep the texture alive. It expires only once both materials are
    // gone, which also shows that nothing else holds on to it.
    const std::weak_ptr<Texture> texture = brick->texture;
    brick.reset();
    EXPECT_FALSE(texture.expired()) << "still in use";
    again.reset();
    EXPECT_TRUE(texture.expired()) << "a level that is gone keeps no pattern in memory";
    EXPECT_NE(Surface(Pattern::Brick, Palette::Orange, Palette::Cream)->texture, nullptr) << "made again when needed";
}

} // namespace
} // namespace Testing
