#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

constexpr float Radius = 0.5F;
/// Standing still, a character keeps this little gap to what it touches.
constexpr float Gap = 0.02F;

BoxCollider& Block(const char* name, Vec3 center, Vec3 size, Quat rotation = {}) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPosition(center);
    object.SetRotation(rotation);
    return object.Add<BoxCollider>(size);
}

/// A flat rectangle of two triangles with no thickness, facing -Z before `rotation`.
MeshCollider& Sheet(const char* name, Vec3 center, Vec2 size, Quat rotation = {}) {
    auto mesh = std::make_shared<Mesh>();
    const Vec2 h = size * 0.5F;
    mesh->positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    SceneObject& object = SceneObject::Create(name);
    object.SetPosition(center);
    object.SetRotation(rotation);
    return object.Add<MeshCollider>(mesh);
}

BoxCollider& Floor() {
    return Block("floor", {0, -0.5F, 0}, {100, 1, 100});
}

/// A character whose feet are at `feet`: its capsule's centre is raised by half its height.
CharacterController& Character(Vec3 feet, float height = 2, float radius = Radius) {
    SceneObject& object = SceneObject::Create("character");
    object.SetPosition(feet);
    return object.Add<CharacterController>(Capsule{.height = height, .radius = radius, .center = {0, height / 2, 0}});
}

/// Walks the character for `seconds` at `velocity`, with a little gravity to keep it on the ground, one Move a frame.
void Walk(TestApp& app, CharacterController& character, Vec3 velocity, float seconds,
          const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < int(std::lround(seconds / app.frameTime)); ++frame) {
        app.Step();
        character.Move((velocity + Vec3{0, -2, 0}) * Time::Delta());
        if (eachFrame)
            eachFrame();
    }
}

TEST(CharacterController, AWallStopsItAtAnySpeedAndFrameRate) {
    for (const int wall : {0, 1, 2})
        for (const float framesPerSecond : {30.0F, 60.0F, 144.0F})
            for (const float speed : {3.0F, 40.0F, 2000.0F}) {
                TestApp app;
                app.frameTime = 1 / framesPerSecond;
                Floor();
                // A box 10 cm thick, or a mesh with no thickness at all where the box's near face would be, facing
                // the character or away from it.
                if (wall == 0)
                    Block("wall", {0, 1, 5}, {10, 2, 0.1F});
                else
                    Sheet("wall", {0, 1, 4.95F}, {10, 2}, AngleAxis(wall == 1 ? 0 : 180, Axis::Up));
                CharacterController& character = Character({0, 0, 0});
                float farthest = 0;
                Walk(app, character, {0, 0, speed}, 2,
                     [&] { farthest = std::max(farthest, character.Object().Position().z); });
                EXPECT_LE(farthest, 4.95F - Radius) << speed << " m/s at " << framesPerSecond << " fps, wall " << wall;
                EXPECT_NEAR(character.Object().Position().z, 4.95F - Radius, Gap)
                    << speed << " m/s at " << framesPerSecond;
                EXPECT_NEAR(character.Object().Position().y, 0, Gap);
            }
}

TEST(CharacterController, ItSlidesAlongAWallItMeetsAtAnAngle) {
    TestApp app;
    Floor();
    Block("wall", {0, 1, 5}, {20, 2, 0.1F});
    CharacterController& character = Character({0, 0, 0});
    Walk(app, character, Vec3{3, 0, 3}, 2);
    const Vec3 feet = character.Object().Position();
    EXPECT_NEAR(feet.z, 4.95F - Radius, Gap);
    // Along the wall it keeps the sideways part of its motion.
    EXPECT_GT(feet.x, 4.5F);
}

TEST(CharacterController, ItNeverHopsOntoALedgeTooShallowToStandOnAtTheFootOfAWall) {
    // A skirting board a step high but narrower than the body: the character slides along past it, rather than
    // perching on its edge and dropping off again at every step.
    constexpr float Skirting = 0.08F;
    constexpr float BodyRadius = 0.3F;
    for (const float framesPerSecond : {30.0F, 60.0F, 144.0F}) {
        TestApp app;
        app.frameTime = 1 / framesPerSecond;
        Floor();
        Block("wall", {0, 1, 5}, {20, 2, 0.1F});
        Block("skirting", {0, 0.14F, 4.95F - Skirting / 2}, {20, 0.28F, Skirting});
        CharacterController& character = Character({0, 0, 4}, 1.8F, BodyRadius);
        float highest = 0;
        Walk(app, character, Vec3{2, 0, 2}, 2, [&] { highest = std::max(highest, character.Object().Position().y); });
        EXPECT_LT(highest, Gap) << framesPerSecond;
        EXPECT_GT(character.Object().Position().x, 3.5F) << framesPerSecond;
    }
}

TEST(CharacterController, ItCrossesAFloorOfManyTrianglesWithoutCatchingOnTheirEdges) {
    TestApp app;
    // A grid of 1 m squares, each of two triangles, facing up.
    auto grid = std::make_shared<Mesh>();
    constexpr int Cells = 20;
    for (int z = 0; z <= Cells; ++z)
        for (int x = 0; x <= Cells; ++x)
            grid->positions.push_back({float(x) - float(Cells) / 2, 0, float(z) - float(Cells) / 2});
    const auto at = [](int x, int z) { return std::uint32_t(z * (Cells + 1) + x); };
    for (int z = 0; z < Cells; ++z)
        for (int x = 0; x < Cells; ++x)
            grid->indices.insert(grid->indices.end(),
                                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    SceneObject::Create("grid").Add<MeshCollider>(grid);
    CharacterController& character = Character({-6, 0, -6});

    Walk(app, character, Vec3{3, 0, 2}, 3);
    EXPECT_THAT(character.Object().Position(), IsNear(Vec3{-6 + 9, 0, -6 + 6}, 0.05F));
}

TEST(CharacterController, ItStepsOntoLowLedgesButNotHighOnes) {
    TestApp app;
    Floor();
    Block("low", {-3, 0.125F, 5}, {2, 0.25F, 4});
    Block("high", {3, 0.2F, 5}, {2, 0.4F, 4});
    CharacterController& low = Character({-3, 0, 0});
    CharacterController& high = Character({3, 0, 0});
    for (int frame = 0; frame < 120; ++frame) {
        app.Step();
        for (CharacterController* character : {&low, &high})
            character->Move(Vec3{0, -2, 2} * Time::Delta());
    }
    EXPECT_NEAR(low.Object().Position().y, 0.25F, Gap);
    EXPECT_GT(low.Object().Position().z, 3.5F);
    EXPECT_NEAR(high.Object().Position().y, 0, Gap);
    EXPECT_NEAR(high.Object().Position().z, 3 - Radius, Gap);
}

TEST(CharacterController, ItClimbsAFlightOfStairsAndComesBackDown) {
    TestApp app;
    Floor();
    // Five steps 20 cm high and 40 cm deep, from z = 2, to a landing at 1 m.
    for (int step = 0; step < 5; ++step) {
        const float top = 0.2F * float(step + 1);
        Block("step", {0, top / 2, 2 + 0.4F * float(step) + (step == 4 ? 1.0F : 0.2F)},
              {2, top, step == 4 ? 2.4F : 0.4F});
    }
    CharacterController& character = Character({0, 0, 0});
    Walk(app, character, {0, 0, 2}, 2.25F);
    EXPECT_NEAR(character.Object().Position().y, 1, Gap);
    EXPECT_NEAR(character.Object().Position().z, 4.5F, 0.1F);

    Walk(app, character, {0, 0, -2}, 3);
    EXPECT_NEAR(character.Object().Position().y, 0, Gap);
    EXPECT_LT(character.Object().Position().z, 1.5F);
}

TEST(CharacterController, ItWalksUpGentleSlopesAndNotSteepOnes) {
    TestApp app;
    Floor();
    // Ramps 10 m long, rising toward +Z from z = 2.
    const auto ramp = [](const char* name, float x, float degrees) {
        const Quat tilt = AngleAxis(-degrees, Axis::Right);
        return &Block(name, Vec3{x, 0, 2} + tilt * Vec3{0, -0.5F, 5}, {3, 1, 10}, tilt);
    };
    ramp("gentle", -4, 30);
    ramp("steep", 4, 60);
    CharacterController& gentle = Character({-4, 0, 0});
    CharacterController& steep = Character({4, 0, 0});
    for (int frame = 0; frame < 180; ++frame) {
        app.Step();
        for (CharacterController* character : {&gentle, &steep})
            character->Move(Vec3{0, -2, 2} * Time::Delta());
    }
    // Climbing 30 degrees, it has risen by tan 30 for each metre beyond the ramp's foot.
    const Vec3 up = gentle.Object().Position();
    EXPECT_GT(up.z, 4);
    EXPECT_NEAR(up.y, (up.z - 2) * std::tan(glm::radians(30.0F)), 0.15F);
    EXPECT_LT(steep.Object().Position().y, 0.35F);
    EXPECT_LT(steep.Object().Position().z, 2.5F);
}

TEST(CharacterController, AFastFallLandsOnAThinFloor) {
    for (const bool isSheet : {false, true})
        for (const float fall : {60.0F, 3000.0F, 1e5F, 1e30F}) {
            TestApp app;
            if (isSheet)
                Sheet("sheet floor", {}, {4, 4}, AngleAxis(90, Axis::Right));
            else
                Block("thin floor", {0, -0.01F, 0}, {4, 0.02F, 4});
            CharacterController& character = Character({0, 50, 0});
            for (int frame = 0; frame < 60; ++frame) {
                app.Step();
                character.Move(Vec3{0, -fall, 0} * Time::Delta());
            }
            EXPECT_NEAR(character.Object().Position().y, 0, Gap) << fall << (isSheet ? " onto a mesh" : "");
        }
}

TEST(CharacterController, ItWorksItsWayOutOfAStartingOverlap) {
    TestApp app;
    Floor();
    Block("crate", {0, 0.5F, 0.9F}, Vec3{1});
    // Sunk 30 cm into the floor and as much into the crate.
    CharacterController& character = Character({0, -0.3F, 0.2F});
    app.Step();
    character.Move({});
    const Vec3 feet = character.Object().Position();
    character.Object().SetLayer(Layer::IgnoreRaycast);
    EXPECT_GE(feet.y, -0.01F);
    EXPECT_LE(feet.z, 0.4F - Radius + 0.01F);
    EXPECT_FALSE(
        Physics::CheckCapsule(feet + Vec3{0, Radius + 0.02F, 0}, feet + Vec3{0, 2 - Radius, 0}, Radius - 0.01F));
}

TEST(CharacterController, ItStaysPutWhereItRestsOnTheFloorOrSinksIntoItByNoMoreThanRounding) {
    // Some processors round a contact at rest to a hair below zero; taken for an overlap, that lifts the body by the
    // skin at every move.
    for (const float sink : {0.0F, 3e-8F, 2e-6F, 5e-5F}) {
        TestApp app;
        Floor();
        CharacterController& character = Character({3, -sink, -2});
        app.Step();
        character.Move({});
        EXPECT_EQ(character.Object().Position(), (Vec3{3, -sink, -2})) << "sunk " << sink << " m";
    }
}

TEST(CharacterController, IgnoredPairsHoldAcrossDisablingAndPassThroughCollidersGoThrough) {
    TestApp app;
    Floor();
    BoxCollider& ignored = Block("ignored", {-3, 1, 3}, {2, 2, 0.2F});
    Block("soft", {0, 1, 3}, {2, 2, 0.2F}).blocksMovement = false;
    Block("trigger", {3, 1, 3}, {2, 2, 0.2F}).isTrigger = true;
    CharacterController& a = Character({-3, 0, 0});
    CharacterController& b = Character({0, 0, 0});
    CharacterController& c = Character({3, 0, 0});
    Physics::IgnoreCollision(a, ignored, true);
    ignored.SetEnabled(false);
    a.SetEnabled(false);
    app.Step();
    ignored.SetEnabled(true);
    a.SetEnabled(true);

    for (int frame = 0; frame < 60; ++frame) {
        app.Step();
        for (CharacterController* character : {&a, &b, &c})
            character->Move(Vec3{0, -2, 6} * Time::Delta());
    }
    for (CharacterController* character : {&a, &b, &c})
        EXPECT_GT(character->Object().Position().z, 5) << character->Object().Position().x;

    Physics::IgnoreCollision(a, ignored, false);
    a.Object().SetPosition({-3, 0, 0});
    Walk(app, a, {0, 0, 6}, 1);
    EXPECT_NEAR(a.Object().Position().z, 2.9F - Radius, Gap);
}

TEST(CharacterController, VelocityIsTheDistanceReallyMovedAndContactsAreReported) {
    TestApp app;
    const BoxCollider& floor = Floor();
    BoxCollider& wall = Block("wall", {0, 1, 1}, {4, 2, 0.2F});
    CharacterController& character = Character({0, 0.05F, 0});
    std::vector<CharacterHit> hits;
    const Subscription subscription = character.OnHit.Subscribe([&](const CharacterHit& hit) { hits.push_back(hit); });

    // It drops onto the floor first, keeping a little gap.
    app.Step();
    character.Move(Vec3{0, -0.1F, 0});
    app.Step();
    character.Move(Vec3{0, 0, 0.1F});
    EXPECT_THAT(character.Velocity(), IsNear(Vec3{0, 0, 0.1F} / app.frameTime, 1e-3F));
    EXPECT_EQ(hits.size(), 1U);
    hits.clear();

    // 0.3 m from the wall, a move of 1 m covers less than 0.3.
    app.Step();
    character.Move(Vec3{0, 0, 1});
    EXPECT_NEAR(character.Velocity().z * app.frameTime, 0.3F, Gap);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().collider.Get(), &wall);
    EXPECT_THAT(hits.front().moveDirection, IsNear(Axis::Forward, 1e-4F));
    EXPECT_THAT(hits.front().normal, IsNear(-Axis::Forward, 1e-3F));

    // Standing on the floor, a push down meets it and goes nowhere.
    hits.clear();
    character.Move(Vec3{0, -0.1F, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().collider.Get(), &floor);
    EXPECT_THAT(hits.back().moveDirection, IsNear(Axis::Down, 1e-4F));
    EXPECT_NEAR(character.Velocity().y, 0, 1e-3F);

    // A frame of no time keeps the last velocity; a disabled controller does not move.
    const Vec3 before = character.Velocity();
    {
        const PauseHold pause;
        app.Step();
        character.Move(Vec3{0.1F, 0, 0});
        EXPECT_EQ(character.Velocity(), before);
    }
    character.SetEnabled(false);
    const Vec3 feet = character.Object().Position();
    character.Move(Vec3{1, 0, 0});
    EXPECT_EQ(character.Object().Position(), feet);
}

TEST(CharacterController, ACapsuleLowerThanItsWidthIsASphere) {
    TestApp app;
    Floor();
    Block("beam", {0, 1.1F, 3}, {4, 1, 1});
    // A crouch under a beam whose underside is 60 cm up.
    CharacterController& character = Character({0, 0, 0}, 0.5F, 0.25F);
    Walk(app, character, {0, 0, 3}, 2);
    EXPECT_GT(character.Object().Position().z, 4);
    EXPECT_THAT(character.WorldBounds().Size(), IsNear(Vec3{0.5F}, 1e-4F));

    character.SetShape({.height = 2, .radius = 0.25F, .center = {0, 1, 0}});
    Walk(app, character, {0, 0, -3}, 1);
    EXPECT_NEAR(character.Object().Position().z, 3.5F + 0.25F, Gap);
}

} // namespace
} // namespace Testing
