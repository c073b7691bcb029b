/*
 * Drives the ConvexDecomposer component through a small running scene, from loading the mesh to
 * the child objects that carry the colliders. Generation is reached in three ways: on start, by a
 * direct call and by a routine spread over frames. Several tests add a child named
 * "ConvexHull_..." before the component, which holds back the generation on start, so that only
 * the calls made by the test act. Destroyed objects and components are checked after a further
 * step of the app.
 */
#include "DecompShapes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DebugDraw.h"
#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/decomp/ConvexDecomposer.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Qorvex::Decomp {
namespace {

using namespace Engine;
using ::testing::HasSubstr;

// Narrows the coordinates to float and keeps the vertex order, so the triangle indices can be
// copied unchanged. Each call makes a new mesh, so a test may change its result, for example
// isReadable, without touching another.
MeshPtr ToMesh(const DecompMesh& shape) {
    auto mesh = std::make_shared<Mesh>();
    for (const Vec3d& v : shape.vertices)
        mesh->positions.push_back({float(v.x), float(v.y), float(v.z)});
    mesh->indices = shape.triangles;
    return mesh;
}

// A U standing in the XY plane: a base from y 0 to 1 and two arms up to y 3, 1 deep in z.
MeshPtr UMesh() {
    return ToMesh(DecompShapes::Cells({{"###", "#.#", "#.#"}}));
}

// Keeps one entry for each Triangles call, and one such call is expected per hull. The colour is
// not an argument: it is read from the inherited member at the time of the call, so it must have
// been set before the triangles are drawn.
class RecordingDraw final : public DebugDraw {
public:
    std::vector<std::pair<Color, Style>> drawn;

    void Line(Vec3, Vec3) override {}
    void Cube(Vec3, Vec3, Style) override {}
    void Sphere(Vec3, float, Style) override {}
    void Triangles(std::span<const Vec3>, std::span<const std::uint32_t>, Style style) override {
        drawn.emplace_back(color, style);
    }
};

class ConvexDecomposerTest : public ::testing::Test {
protected:
    Testing::TestApp app;

    // An object with the mesh and a decomposer that is added last, so that it starts with the mesh in place.
    ConvexDecomposer& Make(const MeshPtr& mesh, Vec3 position = {}) {
        // The object stays inactive until both components are added; activating it earlier would
        // let it start without them.
        SceneObject& object = SceneObject::CreateInactive("Crate");
        object.SetLocalPosition(position);
        if (mesh)
            object.Add<MeshRenderer>(mesh, nullptr);
        ConvexDecomposer& decomposer = object.Add<ConvexDecomposer>();
        object.SetActive(true);
        return decomposer;
    }
};

// Generated when it starts, and hit by rays where the mesh is: down the U's gap a ray reaches the base, not a hull
// spanning the arms.
TEST_F(ConvexDecomposerTest, StartMakesHullObjectsThatRaysHit) {
    ConvexDecomposer& decomposer = Make(UMesh(), {10, 0, 0});
    int raised = 0;
    const Subscription subscription = decomposer.OnCollidersGenerated.Subscribe([&](ConvexDecomposer&) { ++raised; });
    app.Step(2);
    EXPECT_THAT(app.TakeLog(Log::Level::Warning),
                ::testing::Contains(HasSubstr("[ConvexDecomposer] Generating colliders at runtime on \"Crate\"")));
    ASSERT_EQ(decomposer.CountHulls(), 3);
    EXPECT_EQ(raised, 1);
    const auto children = decomposer.Object().Children();
    ASSERT_EQ(children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->Name(), "ConvexHull_" + std::to_string(i));
        // The hull vertices are in the space of the decomposer's object, so the children sit at
        // its origin and take the offset of 10 from their parent.
        EXPECT_EQ(children[i]->LocalPosition(), Vec3{});
        const MeshCollider* collider = children[i]->Get<MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_TRUE(collider->IsConvex());
        EXPECT_EQ(collider->GetMesh()->name, "Decomp_Hull_" + std::to_string(i));
    }
    app.Step();
    // The gap runs from x 1 to 2 in the mesh, so 11 to 12 in the world. The ray at 11.5 must fall
    // to the base at y 1; a single hull around the U would stop it at y 3.
    const std::optional<RayHit> gap = Physics::Raycast({{11.5f, 10, 0.5f}, Axis::Down}, 20);
    ASSERT_TRUE(gap);
    EXPECT_NEAR(gap->point.y, 1, 0.1);
    // The control ray: x 10.5 is above the left arm, whose top is at y 3.
    const std::optional<RayHit> arm = Physics::Raycast({{10.5f, 10, 0.5f}, Axis::Down}, 20);
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm->point.y, 3, 0.1);
}

// Any child named "ConvexHull_..." counts as a hull object: it keeps the start from generating.
TEST_F(ConvexDecomposerTest, StoredHullObjectsAreKeptThenDestroyedAndUnpacked) {
    SceneObject& object = SceneObject::CreateInactive("Stored");
    object.Add<MeshRenderer>(UMesh(), nullptr);
    object.AddChild("ConvexHull_old").Add<MeshCollider>(UMesh(), MeshCollider::Form::Convex);
    // This one has no collider, which shows that the name alone decides; "Handle" below lacks the
    // prefix and must be left alone.
    object.AddChild("ConvexHull_other");
    object.AddChild("Handle");
    ConvexDecomposer& decomposer = object.Add<ConvexDecomposer>();
    object.SetActive(true);
    app.Step(2);
    EXPECT_TRUE(app.TakeLog(Log::Level::Warning).empty());
    // The count covers hulls that were computed, not stored child objects, so it is 0 with two of
    // them present.
    EXPECT_EQ(decomposer.CountHulls(), 0);
    // Unpacking counts both named children, with or without a collider. It then removes the
    // decomposer and leaves the children in place.
    EXPECT_EQ(decomposer.UnpackColliders(), 2);
    app.Step();
    EXPECT_FALSE(object.Get<ConvexDecomposer>());
    ASSERT_EQ(object.Children().size(), 3u);
    EXPECT_TRUE(object.Children()[0]->Get<MeshCollider>());

    // A second decomposer on the same object takes over the stored children by their names and can
    // destroy them, though it did not make them.
    ConvexDecomposer& again = object.Add<ConvexDecomposer>();
    app.Step();
    again.DestroyColliders();
    app.Step();
    ASSERT_EQ(object.Children().size(), 1u);
    EXPECT_EQ(object.Children()[0]->Name(), "Handle");
}

TEST_F(ConvexDecomposerTest, MissingAndUnreadableMeshesAreRefused) {
    app.App();
    SceneObject& bare = SceneObject::Create("Bare");
    bare.AddChild("ConvexHull_0");
    ConvexDecomposer& none = bare.Add<ConvexDecomposer>();
    EXPECT_THROW(none.LoadMesh(), NoMeshFilterException);
    // The error from loading the mesh passes through regeneration to the caller.
    EXPECT_THROW(none.RegenerateColliders(), NoMeshFilterException);

    MeshPtr locked = UMesh();
    locked->isReadable = false;
    SceneObject& object = SceneObject::Create("Locked");
    object.AddChild("ConvexHull_0");
    object.Add<MeshRenderer>(locked, nullptr);
    EXPECT_THROW(object.Add<ConvexDecomposer>().LoadMesh(), ReadMeshDisabledException);
}

// Children are combined in this object's space; an unreadable one is skipped.
TEST_F(ConvexDecomposerTest, ChildMeshesCombineAndSkipUnreadable) {
    SceneObject& root = SceneObject::Create("Group");
    root.SetLocalPosition({5, 0, 0});
    root.AddChild("ConvexHull_0");
    // A and C share this mesh, so their vertices can differ in the result only through the
    // positions of the children.
    const MeshPtr box = ToMesh(DecompShapes::Box({0, 0, 0}, {1, 1, 1}));
    MeshPtr locked = ToMesh(DecompShapes::Box({0, 0, 0}, {1, 1, 1}));
    locked->isReadable = false;
    root.AddChild("A", {0, 0, 0}).Add<MeshRenderer>(box, nullptr);
    root.AddChild("B", {3, 0, 0}).Add<MeshRenderer>(locked, nullptr);
    root.AddChild("C", {0, 2, 0}).Add<MeshRenderer>(box, nullptr);
    ConvexDecomposer& decomposer = root.Add<ConvexDecomposer>();
    // The group has no renderer of its own, so the meshes can come only from its children.
    decomposer.includeChildrenMeshes = true;
    const MeshPtr combined = decomposer.LoadMesh();
    // A box has 8 vertices and 36 indices. A and C together give 16 and 72; B would have raised
    // them to 24 and 108.
    ASSERT_EQ(combined->positions.size(), 16u);
    EXPECT_EQ(combined->indices.size(), 72u);
    // Vertex 8 is the first one of C. It carries the child's offset of 2 in y but not the group's
    // own 5 in x.
    EXPECT_EQ(combined->positions[8], (Vec3{0, 2, 0}));
    // Indices of a later mesh are shifted by the vertices before it: the first index of C is 0 + 8
    // = 8.
    EXPECT_EQ(combined->indices[36], 8u);

    decomposer.RegenerateColliders();
    EXPECT_EQ(decomposer.CountHulls(), 2);
    decomposer.DeleteCollidersAndData();
    EXPECT_EQ(decomposer.CountHulls(), 0);
}

TEST_F(ConvexDecomposerTest, GenerationSpreadOverFrames) {
    SceneObject& object = SceneObject::Create("Spread");
    object.AddChild("ConvexHull_9");
    object.Add<MeshRenderer>(UMesh(), nullptr);
    ConvexDecomposer& decomposer = object.Add<ConvexDecomposer>();
    bool raised = false;
    const Subscription subscription =
        decomposer.OnCollidersGenerated.Subscribe([&](ConvexDecomposer&) { raised = true; });
    app.Step();
    // Starting the routine yields no hulls yet. They are there after the next step, and the event
    // follows one step later, so hulls can be present before listeners have been told.
    decomposer.StartRoutine(decomposer.GenerateCollidersAsync());
    EXPECT_EQ(decomposer.CountHulls(), 0);
    app.Step();
    EXPECT_EQ(decomposer.CountHulls(), 3);
    EXPECT_FALSE(raised);
    app.Step();
    EXPECT_TRUE(raised);
    // The stored "ConvexHull_9" is gone: the new hulls replace the old children and are numbered
    // from 0 again.
    ASSERT_EQ(object.Children().size(), 3u);
    EXPECT_EQ(object.Children()[2]->Name(), "ConvexHull_2");
}

TEST_F(ConvexDecomposerTest, PreviewColoursAndStyles) {
    SceneObject& object = SceneObject::Create("Preview");
    object.AddChild("ConvexHull_0");
    object.Add<MeshRenderer>(UMesh(), nullptr);
    ConvexDecomposer& decomposer = object.Add<ConvexDecomposer>();
    RecordingDraw draw;
    app.App();
    Scene::Get().selected = object;
    Scene::Get().DrawSelected(draw);
    // The stored child alone draws nothing; the preview needs computed hulls.
    EXPECT_TRUE(draw.drawn.empty());

    decomposer.RegenerateColliders();
    decomposer.previewColor = ConvexDecomposer::PreviewMode::Random;
    Scene::Get().DrawSelected(draw);
    ASSERT_EQ(draw.drawn.size(), 3u);
    EXPECT_NEAR(draw.drawn[0].first.ToHsv().hue, 0, 1e-4);
    // Neighbouring hulls are set apart by a hue step of 0.618034, the fractional part of the
    // golden ratio, so hull 0 has hue 0 and hull 1 has 0.618034.
    EXPECT_NEAR(draw.drawn[1].first.ToHsv().hue, 0.618034, 1e-3);
    EXPECT_EQ(draw.drawn[0].second, DebugDraw::Style::Wire);

    draw.drawn.clear();
    // The mode is changed without regenerating, so it has to be read at each draw.
    decomposer.previewColor = ConvexDecomposer::PreviewMode::Fill;
    Scene::Get().DrawSelected(draw);
    EXPECT_EQ(draw.drawn[2].first, (Color{0, 1, 0, 1}));
    EXPECT_EQ(draw.drawn[2].second, DebugDraw::Style::Filled);

    draw.drawn.clear();
    decomposer.previewColor = ConvexDecomposer::PreviewMode::None;
    Scene::Get().DrawSelected(draw);
    EXPECT_TRUE(draw.drawn.empty());
}

} // namespace
} // namespace Qorvex::Decomp
