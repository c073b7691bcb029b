/*
 * Starts roots on small known meshes and checks the child leaves they make: their colliders,
 * transforms, tree nodes, sub-meshes and logged messages. Most tests go through StartedRoot, which
 * configures an object, activates it and runs one frame; the restore, preview and loose-leaf tests
 * assemble their objects by hand. Activation reads the mesh and relinks stored leaves, and the
 * next frame makes new leaves, so fields are set before SetActive. HitLeaf and plain raycasts then
 * check the result from outside, as the physics world sees it. Tests that destroy something step
 * once more before they look at the objects that remain.
 */
#include "ColliderScenes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

using namespace Qorvex;
using OBBTree::OBBTreeNode;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// What a test asks of its root. The default level of 2 gives 2 * 2 = 4 leaves on a mesh that
// splits at both levels, and a level of -1 gives a root with a tree but no leaves.
struct RootSetup {
    int level = 2;
    Shape shape = Shape::Box;
    float boundicity = 0;
    bool encapsulate = false;
};

/// A root on `mesh`, started, so that it has made its leaves.
QorvexRoot& StartedRoot(TestApp& app, const TestMesh& mesh, const RootSetup& setup = {}, Vec3 position = {}) {
    // The fields below are set while the object is still inactive, because activation builds the
    // tree from them and the one Step after it makes the leaves in the chosen shape.
    SceneObject& object = MeshObject(mesh.name, mesh, position);
    QorvexRoot& root = object.Add<QorvexRoot>();
    root.SetRecursionLevel(setup.level);
    root.SetShape(setup.shape);
    root.SetBoundicity(setup.boundicity);
    root.encapsulateTriangles = setup.encapsulate;
    object.SetActive(true);
    app.Step();
    return root;
}

/// Where a ray from `from` towards `to` meets a collider of one of `root`'s leaves.
std::optional<RayHit> HitLeaf(const QorvexRoot& root, Vec3 from, Vec3 to) {
    // The reach is twice the distance between the points, so the ray runs on past `to` by the same
    // length again and a surface just behind the target still counts.
    std::optional<RayHit> hit = Physics::Raycast({from, glm::normalize(to - from)}, glm::distance(from, to) * 2);
    // Only the one reported hit is judged. A collider without a leaf, or a leaf of another root,
    // gives nullopt even if one of this root's leaves stands behind it.
    if (!hit || !hit->Object().Get<QorvexLeaf>() || hit->Object().Parent() != &root.Object())
        return std::nullopt;
    return hit;
}

TEST(QorvexLeaf, StartedRootGivesEachTargetNodeALeafThatRaysHit) {
    TestApp app;
    const TestMesh sphere = SphereMesh(1, 12, 16);
    QorvexRoot& root = StartedRoot(app, sphere, {}, {0, 0, 5});
    // The boxes meet along planes through the ball's centre; the rays below keep off those seams.
    const std::vector<QorvexLeaf*> leaves = root.Leaves();
    ASSERT_THAT(leaves, SizeIs(root.CountLeaves()));
    EXPECT_EQ(leaves.size(), 4U);
    for (const QorvexLeaf* leaf : leaves) {
        EXPECT_EQ(leaf->Object().Name(), "Qorvex");
        ASSERT_TRUE(leaf->nodeId);
        // A path has one character per level below the top of the tree, so level 2 gives two.
        EXPECT_EQ(leaf->nodeId->size(), 2U);
        // This compares pointers: the path has to lead to the very node the leaf holds, not to an
        // equal copy.
        EXPECT_EQ(leaf->node, root.GetOBBAtPath(*leaf->nodeId));
        // Vertices() has one point for each triangle index, shared corners repeated, so entry i of
        // both lists speaks of the same corner.
        EXPECT_EQ(leaf->Vertices().size(), leaf->Triangles().size());
        ASSERT_TRUE(leaf->Object().Get<BoxCollider>());
        EXPECT_EQ(leaf->Object().Get<BoxCollider>()->Size(), Vec3{1});
    }
    for (const Vec3& direction :
         {Vec3{1, 0.1F, 0.3F}, Vec3{-1, 0.3F, 0.1F}, Vec3{0.2F, 1, 0.3F}, Vec3{0.2F, -1, -0.4F}}) {
        // The ray starts 4 units from the centre, well outside the ball of radius 1, and aims at
        // the centre. The distance of the hit from the centre therefore tells how far the box face
        // stands off the ball's surface.
        const Vec3 from = Vec3{0, 0, 5} + glm::normalize(direction) * 4.0F;
        const std::optional<RayHit> hit = HitLeaf(root, from, {0, 0, 5});
        ASSERT_TRUE(hit) << direction.x << " " << direction.y << " " << direction.z;
        EXPECT_NEAR(glm::distance(hit->point, Vec3{0, 0, 5}), 1, 0.15F) << "close to the surface it stands for";
    }
}

TEST(QorvexLeaf, BoxLeafCarriesItsBoxInItsTransform) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, BoxMesh({2, 1, 0.5F}), {.level = 0});
    ASSERT_THAT(root.Leaves(), SizeIs(1));
    // With level 0 the top node is itself the target, so a single leaf stands for the whole mesh.
    const QorvexLeaf& leaf = *root.Leaves()[0];
    EXPECT_EQ(leaf.nodeId, std::optional<std::string>(""));
    const glm::mat3 axes = glm::mat3_cast(leaf.Object().LocalRotation());
    // The box may list its axes in another order or point them backwards, so its size is compared
    // after turning it into the root's space. A local scale of (1, 0.5, 2) whose z axis lies along
    // x, for instance, puts the 2 back on x, and abs drops the sign. This works because the source
    // box is aligned with the axes.
    const Vec3 worldSize = glm::abs(axes * leaf.Object().LocalScale());
    EXPECT_THAT(worldSize, IsNear(Vec3(2, 1, 0.5F), 1e-4F));
    // The unit size leaves the object's scale to carry the real one; a collider with the box's own
    // size would be scaled twice.
    EXPECT_EQ(leaf.Object().Get<BoxCollider>()->Size(), Vec3{1});
}

TEST(QorvexLeaf, RoundShapesGrowWithBoundicity) {
    TestApp app;
    struct Case {
        Shape shape;
        float boundicity;
        float radius;
    };
    // The expected radii run in a straight line from 0.5, half the side of a unit cube, at
    // boundicity 0 to half its diagonal, sqrt(3) / 2 = 0.8660254, at 1. For 0.5 that is 0.5 + 0.5
    // * 0.3660254 = 0.6830127. The case with 3 expects the same radius as 1, since a leaf holds
    // its boundicity to at most 1.
    for (const Case& c : {Case{Shape::Capsule, 1, 0.8660254F}, Case{Shape::Capsule, 0, 0.5F},
                          Case{Shape::Sphere, 3, 0.8660254F}, Case{Shape::Sphere, 0.5F, 0.6830127F}}) {
        QorvexRoot& root =
            StartedRoot(app, BoxMesh({0.5F, 3, 1}), {.level = 0, .shape = c.shape, .boundicity = c.boundicity});
        const QorvexLeaf& leaf = *root.Leaves().at(0);
        EXPECT_LE(leaf.Boundicity(), 1);
        if (c.shape == Shape::Capsule) {
            const CapsuleCollider* capsule = leaf.Object().Get<CapsuleCollider>();
            ASSERT_TRUE(capsule);
            EXPECT_NEAR(capsule->Shape().radius, c.radius, 1e-5F);
            EXPECT_EQ(capsule->Shape().height, 1);
            // axesOrder[0] is the box's longest axis, so the capsule lies along the bar and not
            // across it.
            EXPECT_EQ(capsule->Direction(), leaf.node->obb.axesOrder[0]);
            // Turns the capsule's own axis into the root's space. The bar is 3 long in y, so the y
            // part must be 1 or -1; either sign will do, because a capsule is the same both ways
            // round.
            Vec3 along{0};
            along[capsule->Direction()] = 1;
            EXPECT_NEAR(std::abs((leaf.Object().LocalRotation() * along).y), 1, 1e-4F) << "along the bar's length";
        } else {
            ASSERT_TRUE(leaf.Object().Get<SphereCollider>());
            EXPECT_NEAR(leaf.Object().Get<SphereCollider>()->Radius(), c.radius, 1e-5F);
        }
    }
}

// A flat source has a box of no thickness. Left at that, one scale would be zero, and mapping a
// sub-mesh into the box would divide by it.
TEST(QorvexLeaf, FlatSourcesGiveFiniteCollidersThatRaysHitInEveryShape) {
    TestApp app;
    for (const Shape shape : {Shape::Box, Shape::Capsule, Shape::Sphere, Shape::Mesh}) {
        // Each shape's grid stands at its own multiple of 20 along x, so a ray meant for one
        // cannot meet the colliders of another.
        const Vec3 at{float(int(shape)) * 20, 0, 0};
        QorvexRoot& root = StartedRoot(app, GridMesh(4, 6), {.level = 1, .shape = shape}, at);
        ASSERT_THAT(root.Leaves(), SizeIs(2));
        for (const QorvexLeaf* leaf : root.Leaves()) {
            EXPECT_TRUE(IsFinite(leaf->Object().LocalScale()));
            // The smallest of the three scales is the one across the flat side; it must be above
            // zero and not merely finite.
            EXPECT_GT(
                std::min({leaf->Object().LocalScale().x, leaf->Object().LocalScale().y, leaf->Object().LocalScale().z}),
                0);
            if (shape == Shape::Mesh) {
                for (const Vec3& p : leaf->mesh->positions)
                    ASSERT_TRUE(IsFinite(p)) << "the sub-mesh maps into a box of some thickness";
            }
        }
        // One ray comes straight down on either side of x = 0, 1.5 away from it, starting 3 above
        // the grid.
        for (const float x : {-1.5F, 1.5F})
            EXPECT_TRUE(HitLeaf(root, at + Vec3{x, 3, 0.5F}, at + Vec3{x, 0, 0.5F}))
                << "shape " << int(shape) << " at " << x;
    }
}

TEST(QorvexLeaf, MeshLeavesHoldConvexSubMeshesInTheirOwnSpace) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, SphereMesh(1, 8, 10), {.level = 1, .shape = Shape::Mesh}, {0, 2, 0});
    for (const QorvexLeaf* leaf : root.Leaves()) {
        const MeshCollider* collider = leaf->Object().Get<MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_TRUE(collider->IsConvex());
        EXPECT_EQ(collider->GetMesh(), leaf->mesh);
        // Each corner is reached in two ways: from the sub-mesh through the leaf's transform, and
        // from the leaf's vertices, which are in the root's space, through the root's transform.
        // Agreement at each index ties the sub-mesh's index order to the order of Vertices() and
        // shows that the leaf's transform undoes the mapping into its box.
        for (std::size_t i = 0; i < leaf->mesh->indices.size(); ++i)
            ASSERT_THAT(leaf->Object().PointToWorld(leaf->mesh->positions[leaf->mesh->indices[i]]),
                        IsNear(root.Object().PointToWorld(leaf->Vertices()[i]), 1e-4F));
    }
}

TEST(QorvexLeaf, RegeneratingKeepsPreservedLeavesAndFillsTheRest) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, SphereMesh(1, 10, 12));
    // After regeneration these pointers serve only as identities to compare. The leaves that were
    // not preserved may be gone by then, so the test reads nothing through them.
    std::vector<QorvexLeaf*> leaves = root.Leaves();
    ASSERT_THAT(leaves, SizeIs(4));
    leaves[0]->preserveQorvex = true;
    leaves[2]->preserveQorvex = true;
    int raised = 0;
    const Subscription subscription = root.OnCollidersGenerated.Subscribe([&](QorvexRoot& which) {
        EXPECT_EQ(&which, &root);
        ++raised;
    });

    root.RegenerateColliders();
    const std::vector<QorvexLeaf*> after = root.Leaves();
    ASSERT_THAT(after, SizeIs(4));
    EXPECT_EQ(raised, 1);
    // A preserved leaf must be the same component, not a new one with the same path, and it must
    // be listed once.
    EXPECT_EQ(std::count(after.begin(), after.end(), leaves[0]), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), leaves[2]), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), leaves[1]), 0);
    std::set<std::string> ids;
    for (const QorvexLeaf* leaf : after)
        ids.insert(*leaf->nodeId);
    // The set drops repeats, so four distinct ids among four leaves mean that no second leaf was
    // made for a node whose preserved leaf still stands.
    EXPECT_EQ(ids.size(), 4U) << "one leaf per node";
    // A further frame must neither make leaves again nor drop any.
    app.Step();
    EXPECT_THAT(root.Leaves(), SizeIs(4));
}

TEST(QorvexLeaf, SceneRebuiltFromStoredFieldsRelinksItsLeavesByPath) {
    TestApp app;
    const TestMesh mesh = SphereMesh(1, 10, 14).Placed({1, 2, 3}, glm::angleAxis(0.3F, Vec3{1, 0, 0}));
    // The leaf state that outlives the first root: path, local transform and sub-mesh. The node is
    // left out on purpose, as it has to be found again from nodeId in a newly grown tree.
    struct Stored {
        std::string nodeId;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        MeshPtr mesh;
    };
    std::vector<Stored> stored;
    {
        // The first root lives only within this block. What goes on is the copied values and the
        // shared sub-meshes, so nothing below can lean on the old tree.
        QorvexRoot& root = StartedRoot(app, mesh, {.level = 3, .shape = Shape::Mesh});
        for (const QorvexLeaf* leaf : root.Leaves())
            stored.push_back({*leaf->nodeId, leaf->Object().LocalPosition(), leaf->Object().LocalRotation(),
                              leaf->Object().LocalScale(), leaf->mesh});
        root.Object().Destroy();
        app.Step();
    }
    ASSERT_THAT(stored, SizeIs(8));

    // As a scene builder would put it back: the root's and leaves' stored fields, colliders and sub-meshes.
    SceneObject& object = MeshObject("restored", mesh);
    QorvexRoot& root = object.Add<QorvexRoot>();
    root.SetRecursionLevel(3);
    root.SetShape(Shape::Mesh);
    // A ninth leaf with a path that cannot be followed: children are named 0 and 1, or 2 and 3 in
    // the other mode, so the 4 names none. It must cost one logged exception and leave the other
    // eight linked.
    stored.push_back({"0141", {}, {}, Vec3{1}, ToMesh(BoxMesh())});
    for (const Stored& s : stored) {
        SceneObject& child = object.AddChild("Qorvex", s.position, s.rotation);
        child.SetLocalScale(s.scale);
        QorvexLeaf& leaf = child.Add<QorvexLeaf>();
        leaf.nodeId = s.nodeId;
        leaf.mesh = s.mesh;
        leaf.SetShape(Shape::Mesh);
        child.Add<MeshCollider>(s.mesh, MeshCollider::Form::Convex);
    }
    // Activation comes last, when the root, its leaves and their colliders are all in place. The
    // exception is looked for before any Step, so the relinking has to happen here and not in the
    // first frame.
    object.SetActive(true);
    EXPECT_THAT(app.TakeLog(Log::Level::Exception), ElementsAre(HasSubstr("\"0141\" is uncomputable")));
    app.Step();

    const std::vector<QorvexLeaf*> leaves = root.Leaves();
    ASSERT_THAT(leaves, SizeIs(9)) << "the stored leaves stand; none is made again";
    for (const QorvexLeaf* leaf : leaves) {
        if (*leaf->nodeId == "0141") {
            EXPECT_FALSE(leaf->node) << "a path that leads nowhere leaves the leaf without a node";
            continue;
        }
        ASSERT_TRUE(leaf->node) << *leaf->nodeId;
        EXPECT_EQ(leaf->rootNode.Get(), &root);
        EXPECT_EQ(leaf->node->id, *leaf->nodeId);
        EXPECT_EQ(leaf->Triangles(), leaf->node->obb.triangles);
        EXPECT_EQ(leaf->Vertices().size(), leaf->Triangles().size());
        // The position is the stored one, while the box comes from the tree grown just now. Their
        // agreement shows that the path led to the same part of the mesh.
        EXPECT_THAT(leaf->node->obb.Center(), IsNear(leaf->Object().LocalPosition(), 1e-4F)) << "the same box again";
    }
}

TEST(QorvexLeaf, LeafWithALostNodeDoesNotStopTheOthersBeingMade) {
    TestApp app;
    SceneObject& object = MeshObject("ball", SphereMesh(1, 8, 10));
    object.Add<QorvexRoot>().SetRecursionLevel(1);
    SceneObject& stale = object.AddChild("Qorvex");
    // The 3 names a child in the mode that keeps triangles whole, but 9 names none, so this leaf
    // ends up without a node and logs one exception on activation.
    stale.Add<QorvexLeaf>().nodeId = "39";
    stale.Add<BoxCollider>();
    object.SetActive(true);
    EXPECT_THAT(app.TakeLog(Log::Level::Exception), SizeIs(1));
    QorvexRoot& root = *object.Get<QorvexRoot>();
    // Called directly, with no frame in between. The stale leaf has to go and both leaves of level
    // 1 have to be made in this one call.
    root.RegenerateColliders();
    EXPECT_THAT(root.Leaves(), SizeIs(2)) << "the stale leaf was not preserved";
    for (const QorvexLeaf* leaf : root.Leaves())
        EXPECT_TRUE(leaf->node);
}

TEST(QorvexLeaf, UnpackingLeavesPlainCollidersAndResetsTheRoot) {
    TestApp app;
    // At level -1 the root has no leaves, so there is nothing to unpack: the count is 0 and the
    // only trace is the warning.
    QorvexRoot& bare = StartedRoot(app, BoxMesh(), {.level = -1});
    EXPECT_EQ(bare.UnpackColliders(), 0);
    EXPECT_THAT(app.TakeLog(Log::Level::Warning),
                ElementsAre("No child has a QorvexLeaf component to unpack!\n"
                            "You may click on \"Regenerate Colliders\" in a first time."));

    QorvexRoot& root = StartedRoot(app, SphereMesh(1, 10, 12), {}, {5, 0, 0});
    const std::vector<QorvexLeaf*> leaves = root.Leaves();
    // Handles to the objects are kept, not pointers to the leaves, because unpacking removes the
    // leaf components while their objects and colliders live on.
    std::vector<Handle<SceneObject>> objects;
    objects.reserve(leaves.size());
    for (QorvexLeaf* leaf : leaves)
        objects.emplace_back(&leaf->Object());
    EXPECT_EQ(root.UnpackColliders(), 4);
    app.Step();
    for (const Handle<SceneObject>& object : objects) {
        ASSERT_TRUE(object.Get());
        EXPECT_FALSE(object->Get<QorvexLeaf>());
        EXPECT_TRUE(object->Get<BoxCollider>());
    }
    EXPECT_EQ(root.RecursionLevel(), -1);
    EXPECT_EQ(root.encapsulationPath, "");
    // Straight down from 4 above the ball at (5, 0, 0), slightly off its centre so that the ray
    // keeps clear of the planes where the boxes meet.
    const std::optional<RayHit> hit = Physics::Raycast({{5.3F, 4, 0.2F}, {0, -1, 0}}, 8);
    ASSERT_TRUE(hit) << "the released colliders still stand";
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                            [&](const Handle<SceneObject>& object) { return object.Get() == &hit->Object(); }));
}

TEST(QorvexLeaf, DeletingTheDataRemovesEveryLeaf) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, SphereMesh(1, 10, 12));
    // The mark protects a leaf from regeneration only; deleting the data takes this leaf as well.
    root.Leaves()[1]->preserveQorvex = true;
    root.DeleteCollidersAndData();
    EXPECT_THAT(root.Leaves(), IsEmpty());
    EXPECT_EQ(root.RecursionLevel(), -1);
    EXPECT_TRUE(root.node->ChildrenPending()) << "a fresh tree";
    // Leaves() is already empty before this frame, but the child objects and their colliders are
    // checked only after it, once their removal has had a frame to take effect.
    app.Step();
    EXPECT_THAT(root.Object().Children(), IsEmpty());
    EXPECT_FALSE(Physics::Raycast({{0, 4, 0}, {0, -1, 0}}, 8));
}

TEST(QorvexLeaf, SplittingATreeLeafMakesTwoLeavesForItsChildren) {
    TestApp app;
    QorvexRoot& root =
        StartedRoot(app, SphereMesh(1, 10, 12), {.level = 1, .shape = Shape::Sphere, .boundicity = 0.4F});
    QorvexLeaf& leaf = *root.Leaves()[0];
    // Copied now, because splitting replaces this leaf and the reference must not be read
    // afterwards.
    const std::string id = *leaf.nodeId;
    leaf.Subdivide();
    app.Step();
    std::set<std::string> ids;
    for (const QorvexLeaf* l : root.Leaves()) {
        ids.insert(*l->nodeId);
        // The new halves take over the shape and boundicity of the leaf they replace, and the
        // sibling still has the same ones, so one check fits all three.
        EXPECT_EQ(l->GetShape(), Shape::Sphere);
        EXPECT_FLOAT_EQ(l->Boundicity(), 0.4F);
        EXPECT_TRUE(l->Object().Get<SphereCollider>());
    }
    // If the split leaf was "0", the ids are "00", "01" and the untouched "1"; if it was "1", they
    // are "10", "11" and "0".
    EXPECT_EQ(ids, (std::set<std::string>{id + "0", id + "1", id == "0" ? "1" : "0"}));
}

TEST(QorvexLeaf, LeafOutsideTheTreeSplitsOnItsOwnVertices) {
    TestApp app;
    // The root's own mesh is small; the leaf was given a different, larger sub-mesh of its own.
    QorvexRoot& root = StartedRoot(app, BoxMesh(), {.level = -1});
    SceneObject& object = root.Object().AddChild("Qorvex", {4, 0, 0});
    // The object sleeps while it is put together, so the leaf wakes with its mesh already set.
    object.SetActive(false);
    QorvexLeaf& loose = object.Add<QorvexLeaf>();
    const TestMesh own = SphereMesh(1.5F, 8, 10);
    loose.mesh = ToMesh(own);
    object.SetActive(true);

    loose.Subdivide();
    app.Step();
    const std::vector<QorvexLeaf*> halves = root.Leaves();
    ASSERT_THAT(halves, SizeIs(2));
    std::size_t indices = 0;
    for (const QorvexLeaf* half : halves) {
        // The halves come from the leaf's own mesh and not from the root's tree, so no path can
        // name them, yet each still has a node with its box.
        EXPECT_FALSE(half->nodeId);
        ASSERT_TRUE(half->node);
        ASSERT_TRUE(half->mesh);
        indices += half->Triangles().size();
        for (std::size_t i = 0; i < half->Triangles().size(); ++i) {
            const Vec3 world = root.Object().PointToWorld(half->Vertices()[i]);
            // On the leaf's own ball: its corners, or cut points on the chords between them.
            EXPECT_LE(glm::distance(world, Vec3{4, 0, 0}), 1.5001F);
            // The bound is nine tenths of the radius 1.5, since a cut point on a chord lies a
            // little inside the ball. Points taken from the root's unit box by mistake would be at
            // least 3.5 from this centre and fail the upper bound.
            EXPECT_GE(glm::distance(world, Vec3{4, 0, 0}), 1.35F);
            EXPECT_THAT(half->Object().PointToWorld(half->mesh->positions[half->mesh->indices[i]]),
                        IsNear(world, 1e-4F));
        }
        EXPECT_TRUE(half->Object().Get<BoxCollider>());
    }
    // A triangle that crosses the plane is cut into several, so the halves together hold at least
    // as many indices as the source.
    EXPECT_GE(indices, own.triangles.size());
    EXPECT_TRUE(Physics::Raycast({{4, 5, 0}, {0, -1, 0}}, 10));
}

TEST(QorvexLeaf, LeafWithNeitherRootNorParentSplitsInTheWorld) {
    TestApp app;
    SceneObject& object = SceneObject::CreateInactive("Qorvex");
    // The leaf is moved and turned away from the world's origin, so halves that ignored its
    // transform would miss the ball's place.
    object.SetLocalPosition({-4, 1, 0});
    object.SetLocalRotation(AngleAxis(30, Axis::Up));
    QorvexLeaf& loose = object.Add<QorvexLeaf>();
    loose.mesh = ToMesh(SphereMesh(1, 8, 10));
    object.SetActive(true);
    loose.Subdivide();
    app.Step();

    // There is no root to ask for its leaves, so the whole scene is searched. Finding exactly two
    // also shows that the split leaf is gone.
    const std::vector<QorvexLeaf*> halves = Scene::Get().FindAll<QorvexLeaf>();
    ASSERT_THAT(halves, SizeIs(2));
    for (const QorvexLeaf* half : halves) {
        EXPECT_FALSE(half->Object().Parent());
        ASSERT_TRUE(half->mesh);
        for (const Vec3& p : half->mesh->positions) {
            const float distance = glm::distance(half->Object().PointToWorld(p), Vec3{-4, 1, 0});
            EXPECT_LE(distance, 1.0001F);
            EXPECT_GE(distance, 0.9F);
        }
    }
}

TEST(QorvexLeaf, MissingColliderIsMadeAgainEachFrame) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, SphereMesh(1, 8, 10), {.level = 1});
    QorvexLeaf& leaf = *root.Leaves()[0];
    leaf.Object().Get<BoxCollider>()->Destroy();
    // Two frames leave room for the removal and the remaking to fall in different ones.
    app.Step(2);
    EXPECT_TRUE(leaf.Object().Get<BoxCollider>());
    // Exactly one collider: the leaf must notice that it has one again and not add another in each
    // frame.
    EXPECT_THAT(leaf.Object().GetAll<Collider>(), SizeIs(1));
}

TEST(QorvexLeaf, GenerationSpreadOverFramesEndsWithTheEvent) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, SphereMesh(1, 10, 12));
    root.SetRecursionLevel(3);
    int raised = 0;
    const Subscription subscription = root.OnCollidersGenerated.Subscribe([&](QorvexRoot&) { ++raised; });
    root.StartRoutine(root.GenerateCollidersAsync());
    // No frame has run since StartRoutine, so the routine's first part must run inside that call.
    EXPECT_THAT(root.Leaves(), IsEmpty()) << "the old leaves go in the first step";
    // The event is due in the third frame and not earlier, by which time level 3 has given its 2 *
    // 2 * 2 = 8 leaves.
    app.Step(2);
    EXPECT_EQ(raised, 0);
    app.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_THAT(root.Leaves(), SizeIs(8));
}

TEST(QorvexLeaf, PreviewDrawsTheTargetLevelInEachMode) {
    TestApp app;
    SceneObject& object = MeshObject("preview", SphereMesh(1, 10, 12), {0, 1, 0});
    QorvexRoot& root = object.Add<QorvexRoot>();
    root.SetRecursionLevel(2);
    // No Step follows, so no leaves have been made; the preview has to draw from the tree alone.
    object.SetActive(true);
    struct Case {
        CollidersPreviewColor mode;
        Shape shape;
        RecordingDraw::Shape::Kind kind;
        DebugDraw::Style style;
    };
    using Kind = RecordingDraw::Shape::Kind;
    // The two plain modes expect wire and the two fill modes expect filled shapes. A capsule is
    // previewed as a cube, and a mesh as its triangles.
    for (const Case& c :
         {Case{CollidersPreviewColor::Solid, Shape::Box, Kind::Cube, DebugDraw::Style::Wire},
          Case{CollidersPreviewColor::Fill, Shape::Capsule, Kind::Cube, DebugDraw::Style::Filled},
          Case{CollidersPreviewColor::Random, Shape::Sphere, Kind::Sphere, DebugDraw::Style::Wire},
          Case{CollidersPreviewColor::RandomFill, Shape::Mesh, Kind::Triangles, DebugDraw::Style::Filled}}) {
        root.previewColor = c.mode;
        root.SetShape(c.shape);
        RecordingDraw draw;
        Scene::Get().selected = &object;
        Scene::Get().DrawSelected(draw);
        // Level 2 gives four nodes and each is drawn once, whatever the shape.
        ASSERT_THAT(draw.shapes, SizeIs(4)) << int(c.mode);
        for (const auto& shape : draw.shapes) {
            EXPECT_EQ(shape.kind, c.kind);
            EXPECT_EQ(shape.style, c.style);
            // Boxes are placed at their centres in the world; triangles are drawn in the root's space.
            if (c.shape == Shape::Mesh)
                EXPECT_EQ(shape.matrix, object.LocalToWorld());
            else
                EXPECT_LT(glm::distance(Vec3{shape.matrix[3]}, Vec3{0, 1, 0}), 1);
        }
        if (c.mode == CollidersPreviewColor::Solid) {
            EXPECT_EQ(draw.shapes[0].color, root.previewSolidColor);
        }
    }
    // The object is still selected, so only the mode can keep the preview from drawing.
    root.previewColor = CollidersPreviewColor::None;
    RecordingDraw none;
    Scene::Get().DrawSelected(none);
    EXPECT_THAT(none.shapes, IsEmpty());
}

TEST(QorvexLeaf, RandomPreviewColourFollowsTheTriangleCount) {
    TestApp app;
    QorvexRoot& root = StartedRoot(app, BoxMesh(), {.level = -1});
    root.previewColor = CollidersPreviewColor::Random;
    OBBTree::OBB a;
    OBBTree::OBB b;
    OBBTree::OBB c;
    // a and b hold different indices but the same number of them, so equal colours show that only
    // the count matters. The boxes belong to no tree, as the colour needs none.
    a.triangles.assign(36, 0);
    b.triangles.assign(36, 5);
    c.triangles.assign(30, 0);
    EXPECT_EQ(root.PreviewColorOf(a), root.PreviewColorOf(b));
    EXPECT_NE(root.PreviewColorOf(a), root.PreviewColorOf(c));
    // The hue is the fraction left of the count times 0.618034: 36 gives 22.249 and so 0.249,
    // while 30 gives 18.541 and so 0.541, far enough apart to tell a from c.
    EXPECT_NEAR(root.PreviewColorOf(a).ToHsv().hue, std::fmod(36 * 0.618034F, 1.0F), 1e-3F);
    EXPECT_NEAR(root.PreviewColorOf(a).ToHsv().saturation, 0.75F, 1e-3F);
}

TEST(QorvexLeaf, LeavesThatCannotDoWhatIsAskedSaySo) {
    TestApp app;
    SceneObject& lonely = SceneObject::Create("lonely");
    // A leaf with no root, node or mesh. Each request must end in a log line instead of a null
    // access.
    QorvexLeaf& orphan = lonely.Add<QorvexLeaf>();
    orphan.RegenerateCollider();
    orphan.Subdivide();
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), ElementsAre("lonely: Cannot regenerate collider: node is null."));
    // Without a node, Subdivide first tries to compute one from the leaf's mesh, so one call logs
    // two errors: the cause, then the result.
    EXPECT_THAT(app.TakeLog(Log::Level::Error),
                ElementsAre("lonely: Cannot compute OBB: mesh is null.",
                            "lonely: Cannot subdivide: OBB node could not be computed."));
    // With an id the node would come from the root's tree, so the missing root is now named as the
    // cause instead of the mesh. TakeLog has removed the earlier lines, so only the new ones are
    // matched.
    orphan.nodeId = "0";
    orphan.RegenerateVertices();
    orphan.Subdivide();
    EXPECT_THAT(app.TakeLog(Log::Level::Warning),
                ElementsAre("lonely: Cannot regenerate vertices: rootNode or mesh is null."));
    EXPECT_THAT(app.TakeLog(Log::Level::Error),
                ElementsAre("lonely: Cannot compute OBB: rootNode is null.",
                            "lonely: Cannot subdivide: OBB node could not be computed."));

    // A single triangle cannot be split, so the request is refused and the leaf has to stay in
    // place.
    QorvexRoot& root = StartedRoot(app, {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}}, {.level = 0});
    root.Leaves().at(0)->Subdivide();
    EXPECT_THAT(app.TakeLog(Log::Level::Error), ElementsAre("Qorvex: This QorvexNode cannot be subdivided."));
    EXPECT_THAT(root.Leaves(), SizeIs(1));
}

} // namespace
} // namespace Testing
