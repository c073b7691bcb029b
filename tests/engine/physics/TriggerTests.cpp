/*
 * Steps small scenes frame by frame and checks which colliders a trigger reports as coming in or
 * going out, and when in the frame it does so. The helper components append words to one global
 * list, `events`, which outlives each app, so the tests drain it through `TakeEvents` before they
 * look for something new. Objects move either by a component in its update or by the test between
 * two steps; a report can be expected only after the next step.
 */
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> events;

/// Notes what its trigger reports, and in which step of the frame.
class Recorder final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Object().Name()); }

private:
    void OnUpdate() override { events.emplace_back("update"); }
    void OnLateUpdate() override { events.emplace_back("late"); }
};

/// Moves its object by `velocity` in its update.
class Mover final : public Component {
public:
    Vec3 velocity;

private:
    void OnUpdate() override { Object().SetPosition(Object().Position() + velocity * Time::Delta()); }
};

// Swaps the list for an empty one, so that each call returns only what came since the last. The
// frame markers are dropped, since most checks care about enters and exits alone.
std::vector<std::string> TakeEvents() {
    std::vector<std::string> taken = std::exchange(events, {});
    std::erase_if(taken, [](const std::string& e) { return e == "update" || e == "late"; });
    return taken;
}

BoxCollider& TriggerBox(Vec3 position, Vec3 size) {
    SceneObject& object = SceneObject::Create("trigger");
    object.SetPosition(position);
    BoxCollider& box = object.Add<BoxCollider>(size);
    box.isTrigger = true;
    object.Add<Recorder>();
    return box;
}

/// A closed cube of triangles with sides of `size`.
MeshPtr CubeMesh(float size) {
    auto mesh = std::make_shared<Mesh>();
    const float h = size / 2;
    for (int i = 0; i < 8; ++i)
        mesh->positions.push_back({i & 4 ? h : -h, i & 2 ? h : -h, i & 1 ? h : -h});
    // Two triangles a face, in the order -x, +x, -y, +y, -z, +z, wound so that each one's cross
    // product points outward. The bits of a corner's number give its signs: 5 is (+, -, +).
    mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
}

TEST(PhysicsTriggers, ReportEnterAndExitAfterTheUpdates) {
    TestApp app;
    TriggerBox({0, 0, 0}, Vec3{2});
    SceneObject& ball = SceneObject::Create("ball");
    ball.SetPosition({-3, 0, 0});
    ball.Add<SphereCollider>(0.5F);
    ball.Add<Mover>().velocity = {60, 0, 0};
    SceneObject& ghost = SceneObject::Create("ghost");
    ghost.SetPosition({0, 0, 0});
    // Lies inside the box throughout, and goes unreported because it is a trigger itself.
    ghost.Add<SphereCollider>().isTrigger = true;

    // Sixty units a second is one a frame: the ball's centre goes to -2, so its edge at -1.5 is
    // still short of the box's face at -1.
    app.Step();
    EXPECT_THAT(TakeEvents(), IsEmpty());
    app.Step();
    // Moved to x = -1 in this frame's update, half inside.
    EXPECT_THAT(events, ElementsAre("update", "enter ball", "late"));
    TakeEvents();
    // The centre passes 0 and 1, still overlapping: staying inside is not reported again.
    app.Step(2);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // At 2 the ball's near edge is at 1.5, beyond the face at 1. The second step shows that the
    // exit comes once.
    app.Step(2);
    EXPECT_THAT(TakeEvents(), ElementsAre("exit ball"));
}

TEST(PhysicsTriggers, WhatIsDestroyedOrSwitchedOffInsideLeavesUnannounced) {
    TestApp app;
    TriggerBox({0, 0, 0}, Vec3{4});
    const auto ballAt = [](const char* name, Vec3 position) -> SceneObject& {
        SceneObject& ball = SceneObject::Create(name);
        ball.SetPosition(position);
        ball.Add<SphereCollider>(0.5F);
        return ball;
    };
    SceneObject& doomed = ballAt("doomed", {1, 0, 0});
    SceneObject& dimmed = ballAt("dimmed", {-1, 0, 0});
    ballAt("kept", {0, 1, 0});
    app.Step();
    // The order counts here: the reports follow the order in which the balls were made.
    EXPECT_THAT(TakeEvents(), ElementsAre("enter doomed", "enter dimmed", "enter kept"));

    doomed.Destroy();
    dimmed.Get<SphereCollider>()->SetEnabled(false);
    app.Step(3);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // Coming back on counts as a new entry although nothing moved, while the kept ball, inside all
    // along, stays silent.
    dimmed.Get<SphereCollider>()->SetEnabled(true);
    app.Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("enter dimmed"));
}

/// Grows its object's scale each update, and destroys the object once it is big enough.
class Growth final : public Component {
public:
    float perSecond = 3;
    float until = 4;

private:
    void OnUpdate() override {
        const float scale = Object().LocalScale().x + perSecond * Time::Delta();
        Object().SetLocalScale(Vec3{std::min(scale, until)});
        // The margin allows for rounding: sixty additions of 0.05 to a scale of 1 may end just
        // short of 4.
        if (scale >= until - 1e-3F)
            Object().Destroy();
    }
};

TEST(PhysicsTriggers, AGrowingSphereMeetsAStillMeshInItsLastFrame) {
    // It reaches a radius of 2 only in the frame in which it goes: slowly, to touch a cube's face there, or at once,
    // to swallow the cube whole.
    const struct {
        // At 3 a second the last frame takes the radius from 1.975 to 2, and only then past the
        // cube's face at 2.19 - 0.2 = 1.99. At 600 the first frame would reach a scale of 11, is
        // clamped to 4, and leaves the cube deep inside with no surface touched.
        float growth;
        float cubeAt;
    } cases[] = {{3, 2.19F}, {600, -1}};
    for (const auto& c : cases) {
        TestApp app;
        SceneObject& hider = SceneObject::Create("hider");
        hider.SetPosition({c.cubeAt, 0, 0});
        hider.Add<MeshCollider>(CubeMesh(0.4F));
        SceneObject& sphere = SceneObject::Create("sphere");
        sphere.Add<SphereCollider>(0.5F).isTrigger = true;
        sphere.Add<Recorder>();
        sphere.Add<Growth>().perSecond = c.growth;

        const Handle<SceneObject> alive{sphere};
        ASSERT_TRUE(app.AdvanceUntil([&] { return !alive; }, 5));
        EXPECT_THAT(TakeEvents(), ElementsAre("enter hider")) << c.growth;
    }
}

TEST(PhysicsTriggers, APlatformReportsTheCharacterThatWalksOnIt) {
    TestApp app;
    TriggerBox({0, 0.15F, 5}, {2, 0.2F, 2});
    SceneObject& floor = SceneObject::Create("floor");
    floor.SetPosition({0, -0.5F, 0});
    floor.Add<BoxCollider>(Vec3{20, 1, 20});
    SceneObject& walker = SceneObject::Create("walker");
    walker.SetPosition({0, 0.05F, 0});
    CharacterController& character = walker.Add<CharacterController>(Capsule{.height = 2, .center = {0, 1, 0}});

    // Five units at 4 a second take about 75 frames; the limit of 120 ends the loop if the walker
    // gets stuck.
    for (int frame = 0; frame < 120 && walker.Position().z < 5; ++frame) {
        app.Step();
        character.Move(Vec3{0, -0.1F, 4} * Time::Delta());
    }
    // The last move came after its frame's step, so one more step lets the trigger see it. The
    // floor's top at 0 lies below the trigger's underside at 0.05 and is not reported.
    app.Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("enter walker"));
}

TEST(PhysicsTriggers, IgnoredPairsAndOtherTriggersAreNotReported) {
    TestApp app;
    BoxCollider& trigger = TriggerBox({0, 0, 0}, Vec3{2});
    SceneObject& ball = SceneObject::Create("ball");
    SphereCollider& sphere = ball.Add<SphereCollider>();
    Physics::IgnoreCollision(trigger, sphere, true);
    SceneObject::Create("other trigger").Add<BoxCollider>().isTrigger = true;
    app.Step();
    EXPECT_THAT(TakeEvents(), IsEmpty());

    // Nothing has moved, so lifting the ignore alone makes the ball enter. That also proves the
    // silence above did not come from a missed overlap.
    Physics::IgnoreCollision(trigger, sphere, false);
    app.Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("enter ball"));
}

} // namespace
} // namespace Testing
