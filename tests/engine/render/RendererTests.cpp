/*
 * Skinned meshes and particles are checked through the geometry they hand out as numbers, without
 * reading pixels. The fixture builds a two-bone body whose baked vertices can be worked out by
 * hand; each skinning test then moves, scales or destroys bones before it bakes or asks for
 * bounds. The particle tests advance the app's clock and count what is alive.
 */
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Renderer.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class SkinnedTest : public testing::Test {
protected:
    Testing::TestApp app;
    // The members are initialised in this order, and it matters: the app comes before any object
    // is created, and a child needs its parent's reference.
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& upper = body.AddChild("Upper");
    SceneObject& lower = upper.AddChild("Lower", {0, 1, 0});
    SkinnedMeshRenderer& skin = body.Add<SkinnedMeshRenderer>();

    void SetUp() override {
        auto mesh = std::make_shared<Mesh>();
        // A vertex on each bone, and one shared half and half.
        mesh->positions = {{0, 0.5F, 0}, {0, 1.5F, 0}, {0, 1, 0}};
        mesh->normals = {Axis::Right, Axis::Right, Axis::Right};
        mesh->indices = {0, 1, 2};
        mesh->boneWeights = {
            {{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5F, 0.5F, 0, 0}}};
        // A bind pose takes a vertex from mesh space into its bone's space. The lower bone rests
        // at y = 1, so vertex 1 at y = 1.5 becomes y = 0.5 there. The poses match the resting
        // bones, so an unmoved skeleton leaves the mesh as it is.
        mesh->bindPoses = {glm::inverse(Compose({0, 0, 0})), glm::inverse(Compose({0, 1, 0}))};
        skin.mesh = mesh;
        skin.bones = {upper, lower};
        body.SetPosition({10, 0, 0});
        body.SetRotation(AngleAxis(90, Axis::Up));
    }
};

TEST_F(SkinnedTest, BakesThePresentPoseRelativeToTheRendererAndIgnoresItsScale) {
    body.SetLocalScale(Vec3{3});
    // 3 * 1/3 = 1, so the bones end up at world scale 1. Baking must not divide by the body's
    // scale as well, or the vertices would come out at a third of their size.
    upper.SetLocalScale(Vec3{1 / 3.F});                   // the bones alone carry the size
    lower.SetLocalRotation(AngleAxis(90, Axis::Forward)); // bend the lower bone toward -X
    Mesh baked;
    skin.Bake(baked);
    ASSERT_EQ(baked.positions.size(), 3U);
    EXPECT_LT(glm::distance(baked.positions[0], Vec3{0, 0.5F, 0}), 1e-4F);
    // The bend turns the vertex's offset from its bone, (0, 0.5, 0), into (-0.5, 0, 0); the bone's
    // own place at y = 1 is then added.
    EXPECT_LT(glm::distance(baked.positions[1], Vec3{-0.5F, 1, 0}), 1e-4F);
    EXPECT_LT(glm::distance(baked.positions[2], Vec3{0, 1, 0}), 1e-4F);
    EXPECT_LT(glm::distance(baked.normals[1], Axis::Up), 1e-4F);
    EXPECT_EQ(baked.indices, skin.mesh->indices);
    EXPECT_TRUE(baked.boneWeights.empty());

    std::vector<Vec3> positions;
    skin.BakePositions(positions);
    EXPECT_EQ(positions, baked.positions);
}

TEST_F(SkinnedTest, BoundsFollowTheBonesWhileDisabledAndAMissingBoneLeavesTheVertexInPlace) {
    skin.SetEnabled(false);
    lower.SetLocalPosition({0, 3, 0});
    const Bounds bounds = skin.WorldBounds();
    // Vertex 1 sits 0.5 above the lower bone, now at y = 3.
    EXPECT_NEAR(bounds.max.y, 3.5F, 1e-4F);
    EXPECT_NEAR(bounds.Center().x, 10, 1e-4F);

    lower.Destroy();
    // Destruction waits for the end of the frame, so a step must pass before the bone is gone.
    // Vertex 1 hangs on that bone alone and falls back to its place in the mesh, 1.5 and not 3.5.
    app.Step();
    std::vector<Vec3> positions;
    skin.BakePositions(positions);
    EXPECT_LT(glm::distance(positions[1], Vec3{0, 1.5F, 0}), 1e-4F);
}

TEST(ParticleTest, BurstsFlyFadeAndDieAndTheBoundsHoldThem) {
    Testing::TestApp app;
    SceneObject& emitter = SceneObject::Create("Sparks");
    emitter.SetPosition({0, 2, 0});
    emitter.SetRotation(LookRotation(Axis::Up));
    ParticleRenderer& particles = emitter.Add<ParticleRenderer>();
    particles.settings = {.burst = 20, .spread = 20, .speed = {2, 3}, .lifetime = {0.4F, 0.5F}, .gravity = 5};
    particles.materials = {MakeMaterial({.shader = Shader::Sprite})};
    app.Step();
    EXPECT_EQ(particles.ParticleCount(), 20U);
    app.Advance(0.2F);
    Overlay quads;
    particles.AppendQuads(Axis::Right, Axis::Up, Colors::White, quads);
    // Each of the 20 particles is a quad of 4 vertices and 6 indices.
    ASSERT_EQ(quads.vertices.size(), 80U);
    ASSERT_EQ(quads.indices.size(), 120U);
    const Bounds bounds = particles.WorldBounds();
    for (const OverlayVertex& vertex : quads.vertices) {
        EXPECT_GT(vertex.position.y, 2.1F); // they flew up
        EXPECT_TRUE(bounds.Contains(vertex.position));
        EXPECT_LT(vertex.color.a, 255); // and fade as they age
    }
    // 0.2 + 0.4 seconds is past the longest lifetime of 0.5.
    app.Advance(0.4F);
    EXPECT_EQ(particles.ParticleCount(), 0U);
}

TEST(ParticleTest, ARateEmitsAboutThatManyASecond) {
    Testing::TestApp app;
    ParticleRenderer& particles = SceneObject::Create("Smoke").Add<ParticleRenderer>();
    // Living 5 seconds, no particle dies within the one second measured, so the count equals what
    // was emitted.
    particles.settings = {.rate = 30, .lifetime = {5, 5}};
    app.Advance(1);
    EXPECT_NEAR(double(particles.ParticleCount()), 30, 1);
}

} // namespace
