#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

SceneObject& Crate(Vec3 position) {
    SceneObject& crate = SceneObject::Create("crate");
    crate.SetPosition(position);
    crate.Add<BoxCollider>(Vec3{0.5F});
    crate.Add<RigidBody>().mass = 2;
    return crate;
}

void AddFloor() {
    SceneObject& floor = SceneObject::Create("floor");
    floor.SetPosition({0, -0.5F, 0});
    floor.Add<BoxCollider>(Vec3{100, 1, 100});
}

TEST(RigidBody, ItFallsOntoTheFloorAndStaysThere) {
    TestApp app;
    AddFloor();
    SceneObject& crate = Crate({0, 3, 0});
    app.Advance(0.5F);
    // Half a second of free fall covers about 1.2 m.
    EXPECT_NEAR(crate.Position().y, 3 - 0.5F * 9.81F * 0.25F, 0.1F);
    app.Advance(2);
    EXPECT_NEAR(crate.Position().y, 0.25F, 0.01F);
    EXPECT_TRUE(crate.Get<RigidBody>()->IsResting());
    EXPECT_EQ(crate.Get<RigidBody>()->Velocity(), Vec3{});
}

TEST(RigidBody, AnImpulseSlidesItToRestWithoutPassingAWall) {
    TestApp app;
    AddFloor();
    SceneObject& wall = SceneObject::Create("wall");
    wall.SetPosition({0, 1, 30});
    wall.Add<BoxCollider>(Vec3{10, 2, 0.05F});
    SceneObject& slow = Crate({-3, 0.25F, 0});
    SceneObject& fast = Crate({3, 0.25F, 0});
    app.Step();

    // 2 m/s against 0.6 g of friction: it stops within 2² / (2 × 0.6 × 9.81) = 0.34 m.
    slow.Get<RigidBody>()->AddImpulse({0, 0, 4});
    // Absurdly hard: held to the speed of sound, it crosses the floor in a tenth of a second and stops at the wall.
    fast.Get<RigidBody>()->AddImpulse({0, 0, 1e30F});
    app.Advance(3);
    EXPECT_NEAR(slow.Position().z, 0.34F, 0.05F);
    EXPECT_TRUE(slow.Get<RigidBody>()->IsResting());
    EXPECT_LT(fast.Position().z, 30 - 0.025F - 0.25F + 0.01F);
    EXPECT_GT(fast.Position().z, 29);
    EXPECT_NEAR(fast.Position().y, 0.25F, 0.01F);
}

TEST(RigidBody, AKinematicBodyStaysWhereItIsPut) {
    TestApp app;
    SceneObject& crate = Crate({0, 3, 0});
    RigidBody& body = *crate.Get<RigidBody>();
    body.isKinematic = true;
    body.AddImpulse({5, 5, 5});
    app.Advance(1);
    EXPECT_EQ(crate.Position(), Vec3(0, 3, 0));

    body.isKinematic = false;
    body.AddImpulse({2, 0, 0});
    app.Step();
    EXPECT_GT(crate.Position().x, 0);
    EXPECT_LT(crate.Position().y, 3);
}

} // namespace
} // namespace Testing
