/*
 * Checks the hiding spots baked for bots from two sides: in the loaded level and in a gap built by
 * hand. The fixture loads the level and steps it, after which the spots are read from the baker in
 * the level context. The first test puts the capsule of each named pose that a spot allows into
 * the physics world, so a bake that allows too much shows up as a collision. The second calls the
 * bake directly and expects one pose accepted and another refused.
 */
#include "content/SceneList.h"
#include "content/characters/BodyAnimations.h"
#include "content/levels/HidingSpots.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/match/GameLevelContext.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::AI::HidingSpot;

/// The shipped Playroom, with the spots its hider bots take.
class PlayroomHidingSpots : public testing::Test {
protected:
    PlayroomHidingSpots() {
        Scene::Get().SetSceneList(Content::GameScenes());
        // The index counts into the list set just before, so the two calls must keep this order.
        Scene::Get().Load(1);
        app.Step(2);
    }

    // A view that owns nothing, so it must not outlive the loaded level.
    static std::span<const HidingSpot> Spots() {
        return Vantro::GameLevelContext::Instance()->HidingSpotBaker->BakedSpots();
    }

    GameTestApp app;
};

/// Whether the body's capsule in `pose` stands at `spot` without touching anything solid.
bool Fits(const HidingSpot& spot, const Content::PoseShape& pose) {
    const Capsule& capsule = pose.capsule;
    // Raising the centre by 5 cm and shrinking the radius by 5 cm leaves the top of the capsule
    // where it was and lifts its bottom by 10 cm, so the floor under the spot does not count as a
    // collision.
    const Vec3 center = spot.position + FromEuler(spot.rotationEuler) * capsule.center + Vec3{0, 0.05F, 0};
    // Half the length between the two end spheres. A capsule no taller than its own diameter
    // clamps to zero and is tested as a sphere.
    const Vec3 reach{0, std::max(0.0F, capsule.height / 2 - capsule.radius), 0};
    return !Physics::CheckCapsule(center - reach, center + reach, capsule.radius - 0.05F,
                                  {.triggers = Triggers::Ignore});
}

TEST_F(PlayroomHidingSpots, EveryPoseASpotAllowsFitsThereAndEverySpotAllowsOne) {
    const std::span<const HidingSpot> spots = Spots();
    ASSERT_GE(spots.size(), 40U) << "each bot takes two a match";
    // Gains a key when a pose is first allowed, so its size is the number of different poses in
    // use.
    std::map<std::string_view, int> allowedCount;
    for (const HidingSpot& spot : spots) {
        const std::string where = fmt::format("at {}, {}", spot.position.x, spot.position.z);
        int allowed = 0;
        for (const Content::PoseShape& pose : Content::PoseShapes()) {
            if (std::ranges::find(Content::PoseNames, pose.pose) == Content::PoseNames.end() || !spot.Allows(pose.pose))
                continue;
            ++allowed;
            ++allowedCount[pose.pose];
            EXPECT_TRUE(Fits(spot, pose)) << pose.pose << " does not fit " << where;
        }
        EXPECT_GT(allowed, 0) << "no pose fits " << where;
        EXPECT_TRUE(NavMesh::SamplePosition(spot.position, 1).has_value()) << "far from the walkable floor " << where;
    }
    // Bots hiding side by side should not all look alike.
    EXPECT_GE(allowedCount.size(), 3U);
}

TEST(HidingSpotPoses, ANarrowGapTakesTheSlimmestPoseAndRefusesTheWidest) {
    std::vector<Content::PoseShape> poses;
    std::ranges::copy_if(Content::PoseShapes(), std::back_inserter(poses), [](const Content::PoseShape& pose) {
        return std::ranges::find(Content::PoseNames, pose.pose) != Content::PoseNames.end();
    });
    std::ranges::sort(poses, {}, [](const Content::PoseShape& pose) { return pose.capsule.radius; });
    const Content::PoseShape& slimmest = poses.front();
    const Content::PoseShape& widest = poses.back();
    // Keeps the gap at least 5 cm away from either radius, so neither answer hangs on rounding.
    ASSERT_LT(slimmest.capsule.radius + 0.1F, widest.capsule.radius);

    // Two walls whose gap is halfway between the two poses' widths.
    const float halfGap = (slimmest.capsule.radius + widest.capsule.radius) / 2 + std::abs(slimmest.capsule.center.x) +
                          std::abs(widest.capsule.center.x);
    // With radii of 0.3 and 0.5 and centred capsules, halfGap is 0.4. The half-metre walls are
    // centred 0.25 further out, so their inner faces stand at 29.6 and 30.4 around this place.
    const Placement place{{30, 0, 30}, {}};
    // Only the walls stand there, as the footprints a level hands over.
    const std::vector<Content::Footprint> walls{{{30 - halfGap - 0.25F, 0, 30}, {0.5F, 2, 4}},
                                                {{30 + halfGap + 0.25F, 0, 30}, {0.5F, 2, 4}}};
    const std::vector<HidingSpot> baked =
        Content::BakeHidingSpots(std::span{&place, 1}, walls, {{20, 0, 20}, {40, 5, 40}});
    ASSERT_EQ(baked.size(), 1U);
    EXPECT_TRUE(baked[0].Allows(slimmest.pose)) << slimmest.pose;
    EXPECT_FALSE(baked[0].Allows(widest.pose)) << widest.pose;
}

} // namespace
} // namespace Testing
