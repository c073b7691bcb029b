/*
 * Checks how a root reads its mesh, grows its tree of boxes and finds nodes again by path. Most
 * tests use RootOn, which activates a root without running a frame, so the tree exists but no
 * leaves do; ForceOBBRecursionLevel or GetOBBAtPath then grows it. Walk visits the nodes that have
 * been grown and Holds tests a point against a turned box. The last part bends a skinned bar and
 * checks that vertices, boxes and leaves follow the pose after the next frame.
 */
#include "ColliderScenes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

#include <functional>
#include <limits>

namespace Testing {
namespace {

using namespace Qorvex;
using OBBTree::OBB;
using OBBTree::OBBTreeNode;
using testing::ElementsAre;
using testing::HasSubstr;

/// Every node of the tree that has been computed, depth first.
void Walk(const OBBTreeNode& node, const std::function<void(const OBBTreeNode&)>& visit) {
    visit(node);
    for (const auto& child : node.children)
        if (child)
            Walk(*child, visit);
}

bool Holds(const OBB& box, Vec3 point, float tolerance = 1e-4F) {
    // The bounds are measured along the box's own axes, so the point is turned back by the inverse
    // of the orientation, which for a unit quaternion is its conjugate. Nothing is subtracted,
    // because the bounds count from the space's origin and not from the box's centre.
    const Vec3 local = glm::conjugate(box.orientation) * point;
    return glm::all(glm::greaterThanEqual(local, box.bounds.min - tolerance)) &&
           glm::all(glm::lessThanEqual(local, box.bounds.max + tolerance));
}

QorvexRoot& RootOn(const TestMesh& mesh, int level = -1) {
    SceneObject& object = MeshObject("body", mesh);
    object.Add<QorvexRoot>().SetRecursionLevel(level);
    return Activate(object);
}

TEST(QorvexRoot, CombinesItsChildrensMeshesWhenItHasNoneOfItsOwn) {
    TestApp app;
    SceneObject& parent = SceneObject::CreateInactive("crate stack");
    // The parent stands away from the origin so that world positions slipping into the combined
    // mesh would show up as an offset of 10.
    parent.SetLocalPosition({10, 0, 0});
    for (const auto& [name, x] : {std::pair{"left", -2.0F}, std::pair{"middle", 0.0F}, std::pair{"right", 2.0F}}) {
        SceneObject& child = parent.AddChild(name, {x, 1, 0});
        child.Add<MeshRenderer>().mesh = ToMesh(BoxMesh());
    }
    parent.Add<QorvexRoot>();
    QorvexRoot& root = Activate(parent);

    EXPECT_TRUE(root.includeChildrenMeshes);
    ASSERT_TRUE(root.mesh);
    EXPECT_EQ(root.mesh->name, "left+middle+right");
    // Three boxes with 8 shared corners and 12 triangles each, hence 24 vertices and 3 * 36
    // indices.
    EXPECT_EQ(root.Vertices().size(), 24U);
    EXPECT_EQ(root.node->obb.triangles.size(), 3U * 36U);
    // The left box has its centre at (-2, 1, 0) and half a side of 0.5, which puts its first
    // corner at (-2.5, 0.5, -0.5).
    EXPECT_THAT(root.Vertices()[0], IsNear(Vec3{-2.5F, 0.5F, -0.5F}, 1e-5F)) << "in the root's own space";
    EXPECT_THAT(root.node->obb.Center(), IsNear(Vec3{0, 1, 0}, 1e-4F));
}

TEST(QorvexRoot, RefusesMissingOrUnusableMeshesWithTheirOwnErrors) {
    TestApp app;
    // Builds a source, activates it and returns the first exception logged, or "nothing" if it was
    // accepted. The object stays in the scene, which the frame at the end relies on.
    const auto failure = [&](const std::function<void(SceneObject&)>& build) {
        SceneObject& object = SceneObject::CreateInactive("source");
        build(object);
        object.Add<QorvexRoot>();
        object.SetActive(true);
        const std::vector<std::string> log = app.TakeLog(Log::Level::Exception);
        return log.empty() ? std::string("nothing") : log.front();
    };
    // The order of checks shows here: a bare object, with no renderer on itself or a child, gets
    // as far as the triangle check, while a renderer without a mesh is refused earlier.
    EXPECT_THAT(failure([](SceneObject&) {}), HasSubstr("Triangles array must not be null or empty."));
    EXPECT_THAT(failure([](SceneObject& o) { o.AddChild("empty").Add<MeshRenderer>(); }),
                HasSubstr("Component MeshFilter not detected on this scene object!"));
    EXPECT_THAT(failure([](SceneObject& o) {
                    o.Add<MeshRenderer>().mesh = ToMesh(BoxMesh());
                    o.Get<MeshRenderer>()->mesh->isReadable = false;
                }),
                HasSubstr("Read/Write is not enabled"));
    EXPECT_THAT(failure([](SceneObject& o) { o.Add<MeshRenderer>().mesh = std::make_shared<Mesh>(); }),
                HasSubstr("Current mesh contains only 0 vertices."));
    EXPECT_THAT(failure([](SceneObject& o) { o.Add<SkinnedMeshRenderer>(); }),
                HasSubstr("Component MeshFilter not detected"));

    // Started, each of them finds nothing to make leaves from, and says so.
    app.Step();
    // One error for each of the five sources left in the scene.
    const std::vector<std::string> errors = app.TakeLog(Log::Level::Error);
    EXPECT_EQ(errors.size(), 5U);
    for (const std::string& error : errors)
        EXPECT_THAT(error, HasSubstr("Cannot regenerate colliders: mesh data is not available."));
    EXPECT_TRUE(Scene::Get().FindAll<QorvexLeaf>().empty());
}

TEST(QorvexRoot, RefusesBrokenMeshesWhereTheyEnterSayingWhatIsWrong) {
    TestApp app;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> triangles;
        const char* message;
    };
    // Positions and vertices count from zero: index 3 is already too large for 3 vertices, and it
    // sits at position 2 of the list.
    const std::vector<Case> cases{
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}, "triangle index 3 at position 2 is out of range for 3 vertices"},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0}, "its 4 triangle indices are not a multiple of three"},
        {{{0, 0, 0}, {1, nan, 0}, {0, 1, 0}}, {0, 1, 2}, "vertex 1 has a coordinate that is not a finite number"},
    };
    // Each broken mesh enters twice, once on the root's own object and once on a child that is
    // combined into the root, and must be refused with the same message both times.
    for (const bool combined : {false, true})
        for (const Case& c : cases) {
            SceneObject& object = SceneObject::CreateInactive("holder");
            SceneObject& owner = combined ? object.AddChild("part") : object;
            owner.Add<MeshRenderer>().mesh = ToMesh({"broken", c.vertices, c.triangles});
            object.Add<QorvexRoot>().includeChildrenMeshes = combined;
            object.SetActive(true);
            EXPECT_THAT(app.TakeLog(Log::Level::Exception), ElementsAre(HasSubstr(c.message)));
        }
}

TEST(QorvexRoot, RecursionLevelStaysWithinItsRange) {
    TestApp app;
    // A lone triangle never splits, so growing it to the deepest level is quick.
    QorvexRoot& root = RootOn({"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}});
    // The setter pulls the level into -1 to 20 without a warning, whereas forcing a level warns
    // before it clamps. The single expected warning below covers both facts.
    root.SetRecursionLevel(25);
    EXPECT_EQ(root.RecursionLevel(), 20);
    root.SetRecursionLevel(-7);
    EXPECT_EQ(root.RecursionLevel(), -1);

    root.ForceOBBRecursionLevel(25);
    EXPECT_THAT(app.TakeLog(Log::Level::Warning),
                ElementsAre(HasSubstr("Recursion level 25 exceeds maximum (20). Clamping.")));
}

TEST(QorvexRoot, GrowsByCuttingToItsLevel) {
    TestApp app;
    QorvexRoot& root = RootOn(SphereMesh(1, 10, 12), 3);
    root.ForceOBBRecursionLevel(3);
    int deepest = 0;
    Walk(*root.node, [&](const OBBTreeNode& node) {
        deepest = std::max(deepest, node.Depth());
        // Nodes made by cutting are named with 0 and 1, one character per level, so any other
        // character would mean that the wrong mode was used.
        EXPECT_EQ(node.id.find_first_not_of("01"), std::string::npos) << node.id;
    });
    EXPECT_EQ(deepest, 3);
    EXPECT_EQ(root.CountLeaves(), 8);
    // One character per level from 0 to 3, hence four, each 0 for cutting.
    EXPECT_EQ(root.encapsulationPath, "0000");
    // Cut points are added after the mesh's own vertices, so the total is the sum of the two.
    EXPECT_EQ(root.Vertices().size(), root.mesh->positions.size() + root.ClipVertexDefs().size());

    root.SetRecursionLevel(-1);
    EXPECT_EQ(root.CountLeaves(), 0);
}

TEST(QorvexRoot, EncapsulationPathRecordsTheModePerLevel) {
    TestApp app;
    QorvexRoot& root = RootOn(BoxMesh());
    root.encapsulateTriangles = true;
    // Levels 0, 1 and 2 each get a 1 for keeping triangles whole.
    root.SetEncapsulationPath(2);
    EXPECT_EQ(root.encapsulationPath, "111");
    root.encapsulateTriangles = false;
    // Writing level 1 keeps the 1 recorded for level 0, sets its own place to 0 and drops what
    // stood for deeper levels.
    root.SetEncapsulationPath(1);
    EXPECT_EQ(root.encapsulationPath, "10");

    root.SetRecursionLevel(2);
    root.SetEncapsulationPath(1);
    EXPECT_EQ(root.encapsulationPath, "10") << "a level below the recursion level changes nothing";
}

TEST(QorvexRoot, InnerModeGrowsWholeTrianglesWithTheirIds) {
    TestApp app;
    SceneObject& object = MeshObject("body", SphereMesh(1, 8, 10));
    QorvexRoot& added = object.Add<QorvexRoot>();
    added.SetRecursionLevel(2);
    added.encapsulateTriangles = true;
    QorvexRoot& root = Activate(object);
    root.ForceOBBRecursionLevel(2);
    EXPECT_EQ(root.encapsulationPath, "111");
    // Each triangle goes whole to one child, so no edge is cut and no vertex is added.
    EXPECT_TRUE(root.ClipVertexDefs().empty());
    Walk(*root.node,
         [](const OBBTreeNode& node) { EXPECT_EQ(node.id.find_first_not_of("23"), std::string::npos) << node.id; });
}

TEST(QorvexRoot, PathLookupFindsTheSameBoxAgainOnAFreshTree) {
    TestApp app;
    const TestMesh mesh = SphereMesh(1, 12, 16).Placed({3, -2, 5}, glm::angleAxis(0.5F, Vec3{0, 1, 0}));
    QorvexRoot& grown = RootOn(mesh, 4);
    grown.ForceOBBRecursionLevel(4);
    std::vector<std::shared_ptr<OBBTreeNode>> nodes;
    Walk(*grown.node, [&](const OBBTreeNode& node) {
        if (node.Depth() == 4)
            nodes.push_back(grown.GetOBBAtPath(node.id));
    });
    ASSERT_EQ(nodes.size(), 16U);

    QorvexRoot& fresh = RootOn(mesh, 4);
    for (const auto& node : nodes) {
        // The fresh tree has no grown children yet, so each lookup splits the nodes along its path
        // as needed. The paths are asked for depth first, and because each cut adds its points to
        // the end of the vertex list, the exact comparison after the loop holds only if both trees
        // split in the same order.
        const std::shared_ptr<OBBTreeNode> found = fresh.GetOBBAtPath(node->id);
        EXPECT_EQ(found->id, node->id);
        EXPECT_EQ(found->obb.triangles.size(), node->obb.triangles.size()) << node->id;
        EXPECT_THAT(found->obb.Center(), IsNear(node->obb.Center(), 1e-5F)) << node->id;
        EXPECT_THAT(found->obb.Extents(), IsNear(node->obb.Extents(), 1e-5F)) << node->id;
    }
    EXPECT_EQ(fresh.Vertices(), grown.Vertices()) << "cut in the same order";
}

TEST(QorvexRoot, PathOfTheOtherModeRegrowsThoseChildren) {
    TestApp app;
    QorvexRoot& root = RootOn(SphereMesh(1, 8, 10), 1);
    root.ForceOBBRecursionLevel(1);
    ASSERT_EQ(root.node->children[0]->id, "0");
    // The tree was grown by cutting, with children 0 and 1. A path that begins with 2 belongs to
    // the other mode, so both children are replaced, not only the one asked for.
    const std::shared_ptr<OBBTreeNode> inner = root.GetOBBAtPath("2");
    EXPECT_EQ(inner->id, "2");
    EXPECT_EQ(root.node->children[0], inner);
    EXPECT_EQ(root.node->children[1]->id, "3");
    EXPECT_EQ(root.GetOBBAtPath(""), root.node);
}

TEST(QorvexRoot, UnreachablePathsAreRefusedAndLeaveTheTreeAsItWas) {
    TestApp app;
    QorvexRoot& root = RootOn(SphereMesh(1, 4, 4), 1);
    root.ForceOBBRecursionLevel(1);
    // Copies of the child pointers from before the failed lookups, to show afterwards that no
    // child was replaced.
    const auto children = root.node->children;
    QorvexRoot& lone = RootOn({"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}});
    // The refusals differ in kind: a first character that names no child, a good step followed by
    // a bad one, a path too deep to reach, and a triangle that cannot be split.
    for (const auto& [tree, path] : {std::pair{&root, "5"}, std::pair{&root, "0x"},
                                     std::pair{&root, "000000000000000000000"}, std::pair{&lone, "0"}}) {
        try {
            tree->GetOBBAtPath(path);
            // Reached only if the lookup returned, since the exception would skip it.
            ADD_FAILURE() << "reached " << path;
        } catch (const PathNotComputableException& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string("\"") + path + "\""));
        }
    }
    EXPECT_EQ(root.node->children[0], children[0]) << "no regrowth for a character that names no child";
    EXPECT_TRUE(lone.node->CannotSplit());
}

TEST(QorvexRoot, BalancingCutsLongEdgesIntoEqualParts) {
    TestApp app;
    QorvexRoot& root = RootOn(BoxMesh());
    root.SetRecursionLevel(0);
    // The largest bounds extent is 1; the edge from the first to the second corner is 2.5 long, the others shorter.
    const TestMesh sliver{"sliver", {{1, 0.5F, 0}, {-1, 0.5F, 0}, {-1, -1, 0}}, {1, 2, 0}};
    // At level 0 the cell is the full extent, 1. The edge from vertex 2 to vertex 0 is sqrt(2 * 2
    // + 1.5 * 1.5) = 2.5 long and needs three parts, so the cuts lie at its thirds: (-1/3, -0.5)
    // and (1/3, 0). All three new triangles meet in vertex 1, and the other two sides stay whole
    // although they are longer than the cell.
    const MeshPtr balanced = root.BalanceMesh(*ToMesh(sliver));
    ASSERT_EQ(balanced->positions.size(), 5U) << "two cut points";
    EXPECT_THAT(balanced->positions[3], IsNear(Vec3{-1.0F / 3, -0.5F, 0}, 1e-5F));
    EXPECT_THAT(balanced->indices, ElementsAre(2, 3, 1, 3, 4, 1, 4, 0, 1)) << "turned so the long edge comes first";
    EXPECT_NEAR(Area(balanced->positions, balanced->indices), sliver.Area(), 1e-5);
    EXPECT_EQ(balanced->normals.size(), balanced->positions.size());
}

TEST(QorvexRoot, OptimisedRootBalancesForItsLevel) {
    TestApp app;
    SceneObject& object = MeshObject("slab", BoxMesh({8, 0.5F, 1}));
    QorvexRoot& added = object.Add<QorvexRoot>();
    // Has to be set before activation, because that is when the mesh is read and balanced.
    added.optimizeMesh = true;
    added.SetRecursionLevel(2);
    QorvexRoot& root = Activate(object);
    EXPECT_GT(root.mesh->positions.size(), 8U);
    // Half the slab's length of 8 is the largest extent, 4, and level 2 divides it by 2 * 2 = 4,
    // so the cell is 1.
    const float cell = 4.0F / 4;
    for (std::size_t i = 0; i < root.mesh->indices.size(); i += 3) {
        const auto& p = root.mesh->positions;
        const auto& t = root.mesh->indices;
        // Only the shortest side is held to the cell. Balancing cuts a triangle's longest side
        // alone, so each piece has one short side while the others may stay long.
        EXPECT_LE(std::min({glm::distance(p[t[i]], p[t[i + 1]]), glm::distance(p[t[i + 1]], p[t[i + 2]]),
                            glm::distance(p[t[i + 2]], p[t[i]])}),
                  cell * 1.001F);
    }
    EXPECT_NEAR(Area(root.mesh->positions, root.mesh->indices),
                Area(BoxMesh({8, 0.5F, 1}).vertices, BoxMesh({8, 0.5F, 1}).triangles), 1e-3);
}

/// A skinned bar of two bones: the vertices above the middle follow the upper bone.
struct SkinnedBar {
    SceneObject* object = nullptr;
    SceneObject* upper = nullptr;

    explicit SkinnedBar(Vec3 scale, int level) {
        TestMesh bar = BoxMesh({0.4F, 2, 0.4F});
        bar = bar.Merged(BoxMesh({0.4F, 2, 0.4F}).Placed({0, 2, 0}));
        auto mesh = ToMesh(bar);
        // One inverse rest pose per bone, in the order of `bones` below; the upper bone rests at y
        // = 1. Unbent, bone and bind pose cancel out and the bar keeps its shape.
        mesh->bindPoses = {Mat4{1}, glm::inverse(Compose({0, 1, 0}))};
        for (const Vec3& v : bar.vertices) {
            BoneWeights weights;
            // Only the corners at y = 3 follow the upper bone. Those at y = 1, of either box,
            // belong to the lower one, so turning the upper bone moves just the top of the bar.
            weights.bones = {std::uint8_t(v.y > 1 ? 1 : 0), 0, 0, 0};
            mesh->boneWeights.push_back(weights);
        }
        // Left inactive, so that a test activates it once the mesh, the bones and the root are all
        // in place.
        object = &SceneObject::CreateInactive("bar");
        object->SetLocalScale(scale);
        SceneObject& lower = object->AddChild("lower");
        upper = &lower.AddChild("upper", {0, 1, 0});
        auto& skinned = object->Add<SkinnedMeshRenderer>();
        skinned.mesh = mesh;
        skinned.bones = {&lower, upper};
        object->Add<QorvexRoot>().SetRecursionLevel(level);
    }
    QorvexRoot& Root() const { return *object->Get<QorvexRoot>(); }
};

TEST(QorvexRoot, SkinnedRootWorksInItsUnscaledSpace) {
    TestApp app;
    const SkinnedBar bar({2, 2, 2}, 0);
    QorvexRoot& root = Activate(*bar.object);
    const Bounds box = root.node->obb.bounds;
    // The two boxes reach from y = -1 to y = 3, so the bar is 4 long before scaling; leaving the
    // factor in would give 8.
    EXPECT_NEAR(box.Size()[root.node->obb.axesOrder[0]], 4, 1e-4F) << "baked at twice the size, then divided by 2";
}

TEST(QorvexRoot, SkinnedTreeFollowsThePoseAfterEachFrame) {
    TestApp app;
    const SkinnedBar bar({1, 1, 1}, 3);
    QorvexRoot& root = Activate(*bar.object);
    app.Step();
    ASSERT_GT(root.CountLeaves(), 1);
    const std::size_t vertexCount = root.Vertices().size();

    // Only the bone is moved. The vertices and boxes have to catch up by themselves within the
    // next frame.
    bar.upper->SetLocalRotation(glm::angleAxis(glm::radians(60.0F), Vec3{0, 0, 1}));
    app.Step();
    EXPECT_EQ(root.Vertices().size(), vertexCount) << "the same array, refilled";
    // A top corner is 2 above the joint, so turning it by 60 degrees brings it to about x = -2 *
    // sin(60) = -1.73, give or take 0.1 for the bar's width. Index 8 + 7 lies in the second box,
    // as the first has 8 vertices.
    EXPECT_LT(root.Vertices()[8 + 7].x, -1) << "the top of the bar leans over";
    Walk(*root.node, [&](const OBBTreeNode& node) {
        for (const std::uint32_t index : node.obb.triangles)
            ASSERT_TRUE(Holds(node.obb, root.Vertices()[index])) << node.id;
        if (!node.HasChildren())
            return;
        for (const auto& child : node.children)
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the side on each axis: 5, binary 101, gives
                // (1, -1, 1).
                const Vec3 sign{corner & 1 ? 1.0F : -1.0F, corner & 2 ? 1.0F : -1.0F, corner & 4 ? 1.0F : -1.0F};
                const OBB& c = child->obb;
                // The child's corner is built along its own axes and turned into the root's space,
                // since parent and child may be oriented differently.
                ASSERT_TRUE(Holds(node.obb, c.orientation * (c.bounds.Center() + sign * c.Extents())))
                    << "refitted parent " << node.id << " holds child " << child->id;
            }
    });
    for (std::size_t k = 0; k < root.ClipVertexDefs().size(); ++k) {
        const auto& clip = root.ClipVertexDefs()[k];
        const Vec3 a = root.Vertices()[clip.indexA];
        const Vec3 b = root.Vertices()[clip.indexB];
        // The bar's own 16 vertices come first, so cut point k is at 16 + k. Its place is
        // recomputed from the moved ends of its edge with the stored fraction t; a t of 0.25 puts
        // it a quarter of the way from A to B.
        EXPECT_THAT(root.Vertices()[16 + k], IsNear(a + clip.t * (b - a), 1e-5F)) << "cut points follow their edge";
    }
    // The leaf objects must have moved along with their refitted boxes in the same frame.
    for (const QorvexLeaf* leaf : root.Leaves())
        EXPECT_THAT(leaf->Object().LocalPosition(), IsNear(leaf->node->obb.Center(), 1e-5F));
}

} // namespace
} // namespace Testing
