/*
 * Checks what a QorvexRoot's tree must keep for each mesh of PropertyMeshes(), in both growth
 * modes. One test compares the leaves of a stepped root with the nodes that a second, unstepped
 * root returns for the same paths. The other bends a skinned mesh after a first step, steps again,
 * and checks that each box holds its own vertices and the corners of its children's boxes. Both
 * set up the root before its object is activated.
 */
#include "ColliderScenes.h"
#include "engine/render/Renderer.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

#include <functional>

namespace Testing {
namespace {

using namespace Qorvex;
using OBBTree::OBB;
using OBBTree::OBBTreeNode;

constexpr int Level = 4;

// Visits a parent before its children and skips empty child slots.
void Walk(const OBBTreeNode& node, const std::function<void(const OBBTreeNode&)>& visit) {
    visit(node);
    for (const auto& child : node.children)
        if (child)
            Walk(*child, visit);
}

// The bounds lie in the box's own frame, so the point is turned into that frame first. The
// conjugate undoes the rotation only for a unit quaternion.
bool Holds(const OBB& box, Vec3 point, float tolerance) {
    const Vec3 local = glm::conjugate(box.orientation) * point;
    return glm::all(glm::greaterThanEqual(local, box.bounds.min - tolerance)) &&
           glm::all(glm::lessThanEqual(local, box.bounds.max + tolerance));
}

/// Positions far from the origin carry less precision.
float ToleranceFor(const TestMesh& mesh) {
    // The first vertex stands for the whole mesh's distance from the origin: at distance 1 the
    // tolerance is 4e-5, for the mesh placed at (900, -400, 1200) about 0.03.
    return 2e-5F * (1 + glm::length(mesh.vertices[0]));
}

SceneObject& RootObject(const TestMesh& mesh, bool encapsulate) {
    SceneObject& object = MeshObject(mesh.name, mesh);
    QorvexRoot& root = object.Add<QorvexRoot>();
    root.SetRecursionLevel(Level);
    root.encapsulateTriangles = encapsulate;
    return object;
}

/// Both growth modes over the meshes of the property list.
class QorvexTreeProperties : public testing::TestWithParam<bool> {};

TEST_P(QorvexTreeProperties, PathsFindTheSameBoxesOnAFreshRoot) {
    TestApp app;
    for (const TestMesh& mesh : PropertyMeshes()) {
        QorvexRoot& grown = Activate(RootObject(mesh, GetParam()));
        app.Step();
        QorvexRoot& fresh = Activate(RootObject(mesh, GetParam()));
        ASSERT_EQ(grown.Leaves().size(), std::size_t(grown.CountLeaves())) << mesh.name;
        for (const QorvexLeaf* leaf : grown.Leaves()) {
            // No step runs between this root's activation and the lookups. The index lists must
            // match exactly, including the numbers of vertices added by cuts; only the box
            // geometry gets a tolerance.
            const std::shared_ptr<OBBTreeNode> again = fresh.GetOBBAtPath(*leaf->nodeId);
            ASSERT_EQ(again->obb.triangles, leaf->node->obb.triangles) << mesh.name << " " << *leaf->nodeId;
            EXPECT_THAT(again->obb.Center(), IsNear(leaf->node->obb.Center(), ToleranceFor(mesh)));
            EXPECT_THAT(again->obb.Extents(), IsNear(leaf->node->obb.Extents(), ToleranceFor(mesh)));
        }
        grown.Object().Destroy();
        fresh.Object().Destroy();
        app.Step();
    }
}

TEST_P(QorvexTreeProperties, BentMeshesStayInsideTheirRefittedBoxes) {
    TestApp app;
    for (const TestMesh& mesh : PropertyMeshes()) {
        // Two bones: the half of the mesh beyond its centre along x follows the second one.
        Bounds bounds;
        for (const Vec3& v : mesh.vertices)
            bounds.Encapsulate(v);
        const Vec3 pivot = bounds.Center();
        MeshPtr skin = ToMesh(mesh);
        // At rest each bone's pose cancels its bind pose, so the mesh starts undeformed. The
        // second bone sits at the pivot and turns about it.
        skin->bindPoses = {Mat4{1}, glm::inverse(Compose(pivot))};
        for (const Vec3& v : mesh.vertices) {
            BoneWeights weights;
            // The second bone's share ramps up across the middle: an offset of -0.5 extents gives
            // 0, the centre 0.5, +0.5 extents 1. The 1e-3 floor avoids dividing by zero on a mesh
            // with no width along x.
            const float share = Clamp01((v.x - pivot.x) / std::max(bounds.Extents().x, 1e-3F) + 0.5F);
            weights.bones = {0, 1, 0, 0};
            weights.weights = {1 - share, share, 0, 0};
            skin->boneWeights.push_back(weights);
        }
        SceneObject& object = SceneObject::CreateInactive(mesh.name);
        SceneObject& base = object.AddChild("base");
        SceneObject& bend = object.AddChild("bend", pivot);
        auto& skinned = object.Add<SkinnedMeshRenderer>();
        skinned.mesh = skin;
        skinned.bones = {&base, &bend};
        QorvexRoot& root = object.Add<QorvexRoot>();
        root.SetRecursionLevel(Level);
        root.encapsulateTriangles = GetParam();
        object.SetActive(true);
        app.Step();

        // Turned only after a step in the rest pose, so the boxes have to follow vertices that
        // moved later.
        bend.SetLocalRotation(AngleAxis(50, glm::normalize(Vec3{0.3F, 1, 0.5F})));
        app.Step();
        float moved = 0;
        // Cut points are appended behind the mesh's own vertices, so the first indices still
        // match. Without real movement the checks below would prove nothing about refitting.
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
            moved = std::max(moved, glm::distance(root.Vertices()[i], mesh.vertices[i]));
        EXPECT_GT(moved, 0.2F * glm::length(bounds.Extents())) << mesh.name << " is really bent";
        const float tolerance = ToleranceFor(mesh) * 4;
        // A failed ASSERT leaves only this call of the lambda, so the walk goes on with the next
        // node.
        Walk(*root.node, [&](const OBBTreeNode& node) {
            for (const std::uint32_t index : node.obb.triangles)
                ASSERT_TRUE(Holds(node.obb, root.Vertices()[index], tolerance)) << mesh.name << " " << node.id;
            if (!node.HasChildren())
                return;
            for (const auto& child : node.children)
                for (int corner = 0; corner < 8; ++corner) {
                    // The three bits of `corner` pick the signs: 5 gives (1, -1, 1). The corner is
                    // built in the child's frame and turned out of it before the parent tests it.
                    const Vec3 sign{corner & 1 ? 1.0F : -1.0F, corner & 2 ? 1.0F : -1.0F, corner & 4 ? 1.0F : -1.0F};
                    const OBB& c = child->obb;
                    ASSERT_TRUE(Holds(node.obb, c.orientation * (c.bounds.Center() + sign * c.Extents()), tolerance))
                        << mesh.name << ": parent " << node.id << " holds child " << child->id;
                }
        });
        object.Destroy();
        app.Step();
    }
}

// The parameter is encapsulateTriangles, so true means the inner mode.
INSTANTIATE_TEST_SUITE_P(BothModes, QorvexTreeProperties, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Inner" : "Splitting"; });

} // namespace
} // namespace Testing
