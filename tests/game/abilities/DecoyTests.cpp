/*
 * Spawns a decoy from the ability template, lets the app run it for a set time and then checks its
 * heading, position, whistles and lifetime. The fixture puts a floor and a wall on the level layer
 * and logs each whistle's position while a test runs. The rotation given at the spawn decides
 * whether the decoy meets the wall head on, grazes it or runs away from it.
 */
#include "content/characters/AbilityKit.h"
#include "engine/physics/Collider.h"
#include "game/abilities/DecoyController.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::Abilities::DecoyController;

/// A floor with a wall 3 m ahead of where the decoy starts, running across its path.
class Decoy : public testing::Test {
protected:
    Decoy() {
        SceneObject& floor = SceneObject::Create("Floor");
        floor.SetLayer(Layer::Level);
        floor.Add<BoxCollider>(Vec3{40, 1, 40}, Vec3{0, -0.5F, 0});
        wall = &SceneObject::Create("Wall");
        wall->SetLayer(Layer::Level);
        wall->Add<BoxCollider>(Vec3{40, 3, 1}, Vec3{0, 1.5F, 3.8F});
        whistles = stage.Bus().OnWhistle.Subscribe([this](Vec3 where) { heard.push_back(where); });
    }

    DecoyController& Spawn(Quat rotation = {}) {
        SceneObject& decoy = Instantiate(Content::AbilityKit::DecoyTemplate(), {{0, 0, 0}, rotation});
        return *decoy.Get<DecoyController>();
    }

    TestApp app;
    MatchStage stage;
    SceneObject* wall = nullptr;
    std::vector<Vec3> heard;
    // Declared last, so it is destroyed first, while the vector its handler writes to still
    // exists.
    Subscription whistles;
};

TEST_F(Decoy, RunsIntoAWallHeadOnAndTurnsBackWithinThirtyDegrees) {
    DecoyController& decoy = Spawn();
    app.Advance(1.2F);
    const Vec3 direction = decoy.MoveDirection();
    EXPECT_NEAR(glm::length(direction), 1, 1e-4F);
    EXPECT_EQ(direction.y, 0);
    // The decoy set out along +Z, so straight back is -Z. The half degree beyond thirty is
    // tolerance.
    EXPECT_GE(glm::dot(direction, Vec3{0, 0, -1}), std::cos(glm::radians(30.5F))) << "back the way it came";
    // The wall is 1 m thick and centred at z = 3.8, which puts its near face at 3.3.
    EXPECT_LT(decoy.Object().Position().z, 3.3F);
}

TEST_F(Decoy, RunsAlongAWallItOnlyGrazes) {
    // Nearly parallel to a wall close by, it slides along without turning.
    wall->SetPosition({0, 0, -2.5F});
    // With its collider offset of 3.8, the moved wall is centred at z = 1.3 and its near face is
    // at 0.8. A yaw of 82 degrees leaves the heading 8 degrees off parallel, drifting slowly
    // towards that face.
    DecoyController& decoy = Spawn(AngleAxis(82, Axis::Up));
    app.Step();
    const Vec3 start = decoy.MoveDirection();
    app.Advance(2.5F);
    EXPECT_NEAR(glm::dot(decoy.MoveDirection(), start), 1, 1e-4F);
    EXPECT_GT(decoy.Object().Position().x, 8) << "it kept running along the wall";
}

TEST_F(Decoy, WhistlesOnceASecondIsListedWhileAliveAndIsGoneInTheFrameItTurnsFive) {
    const Handle<DecoyController> decoy = Spawn(AngleAxis(180, Axis::Up));
    EXPECT_THAT(DecoyController::ActiveDecoys, testing::Contains(decoy));
    app.Advance(4.9F);
    EXPECT_EQ(heard.size(), 4U) << "the overshoot of each second is dropped, so the fifth comes just after 5 s";
    ASSERT_TRUE(decoy);
    app.Advance(0.2F);
    EXPECT_FALSE(decoy);
    EXPECT_TRUE(DecoyController::ActiveDecoys.empty());
    EXPECT_EQ(heard.size(), 4U) << "destroyed before that frame's whistle";
}

} // namespace
} // namespace Testing
