/*
 * Tests how an OBB divides its triangles, first on small hand-made meshes and then on whole trees
 * grown over PropertyMeshes(). In outer mode triangles are cut at the plane and the new points are
 * appended to the shared vertex list; in inner mode whole triangles go to one side or to both.
 * Split() runs one ComputeChildren call on a fitted root, while Grow() repeats it down to a level,
 * with all nodes indexing the same growing vertex list. The remaining tests call the split
 * position and the two partition methods directly.
 */
#include "TestMeshes.h"
#include "sorbrin/obbtree/OBB.h"
#include "sorbrin/obbtree/OBBTreeNode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Qorvex::OBBTree {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::TestMesh;
using Nodes = std::vector<std::shared_ptr<OBBTreeNode>>;

/// A node fitted to all of `mesh`.
OBBTreeNode Root(const TestMesh& mesh) {
    OBBTreeNode root("");
    root.obb.triangles = mesh.triangles;
    root.obb.BuildOBB(mesh.vertices);
    return root;
}

// Works on a copy of the vertices, because an outer split appends cut points; `grown` hands that
// copy back to callers that check its size. The children are shared pointers and outlive the local
// root.
Nodes Split(const TestMesh& mesh, bool outer, std::vector<Vec3>* grown = nullptr) {
    std::vector<Vec3> vertices = mesh.vertices;
    const OBBTreeNode root = Root(mesh);
    Nodes children = root.obb.ComputeChildren(vertices, root.id, Vec3{0}, outer, nullptr);
    if (grown)
        *grown = vertices;
    return children;
}

/// Two triangles side by side in the XZ plane, as one quad centred on `x`.
TestMesh Quad(float x, float size = 0.2F) {
    // The triangles' centroids lie h/3 to either side of `x`, so they differ slightly along x: for
    // Quad(3) they are at about 2.967 and 3.033.
    const float h = size / 2;
    return {"quad", {{x - h, 0, -h}, {x - h, 0, h}, {x + h, 0, h}, {x + h, 0, -h}}, {0, 1, 2, 0, 2, 3}};
}

/// Grows `node` to `level`, returning its leaves.
void Grow(OBBTreeNode& node, std::vector<Vec3>& vertices, int level, bool outer, std::vector<ClipVertexDef>* clips,
          Nodes& leaves, const std::shared_ptr<OBBTreeNode>& self) {
    // Children index into `vertices`, so the same list must be passed all the way down; its order
    // may not change once a node refers to it.
    if (node.Depth() < level && node.ChildrenPending())
        node.children = node.obb.ComputeChildren(vertices, node.id, Vec3{0}, outer, clips);
    // A node whose split gave no children becomes a leaf above `level`. `self` must own `node`,
    // since the leaf list shares ownership of it.
    if (node.Depth() >= level || !node.HasChildren()) {
        leaves.push_back(self);
        return;
    }
    for (const auto& child : node.children)
        Grow(*child, vertices, level, outer, clips, leaves, child);
}

// Both comparisons include the border, so a vertex lying exactly on a face counts as held.
bool Holds(const OBB& box, Vec3 point, float tolerance) {
    const Vec3 local = glm::conjugate(box.orientation) * point;
    return glm::all(glm::greaterThanEqual(local, box.bounds.min - tolerance)) &&
           glm::all(glm::lessThanEqual(local, box.bounds.max + tolerance));
}

TEST(OBBSubdivision, TooFewTrianglesOnASideNeverSplit) {
    const TestMesh single{"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    // The gap is along x, so a plane between the triangles leaves just one on each side, which is
    // too few for a split.
    const TestMesh twoApart{
        "two", {{0, 0, 0}, {0.1F, 0, 0}, {0, 0, 0.1F}, {5, 0, 0}, {5.1F, 0, 0}, {5, 0, 0.1F}}, {0, 1, 2, 3, 4, 5}};
    struct Case {
        const TestMesh* mesh;
        bool outer;
    };
    // Cutting the separate pair across its narrow axes would give each side enough pieces, so that holds inside only.
    for (const Case& c : {Case{&single, false}, Case{&single, true}, Case{&twoApart, false}}) {
        std::vector<Vec3> grown;
        EXPECT_THAT(Split(*c.mesh, c.outer, &grown), IsEmpty()) << c.mesh->name;
        // This matters for the single triangle in outer mode: cutting it appends points, and they
        // have to be gone again once the split is given up.
        EXPECT_EQ(grown.size(), c.mesh->vertices.size()) << "no cut point of a failed try remains";
    }
}

TEST(OBBSubdivision, FourTrianglesSplitIntoTwoPairsWithTheModesIds) {
    const TestMesh ends = Quad(-3).Merged(Quad(3));
    for (const bool outer : {true, false}) {
        const Nodes children = Split(ends, outer);
        ASSERT_EQ(children.size(), 2U);
        EXPECT_EQ(children[0]->id, outer ? "0" : "2");
        EXPECT_EQ(children[1]->id, outer ? "1" : "3");
        for (const auto& child : children) {
            // Six indices are two whole triangles. That holds in outer mode too, as the plane runs
            // through the gap and cuts nothing.
            EXPECT_EQ(child->obb.triangles.size(), 6U);
            EXPECT_TRUE(child->ChildrenPending());
        }
        const float firstX = children[0]->obb.Center().x;
        const float secondX = children[1]->obb.Center().x;
        // The quads are centred at -3 and 3. The absolute difference leaves open which child gets
        // which pair.
        EXPECT_NEAR(std::abs(firstX - secondX), 6, 1e-4F) << "one pair each";
    }
}

TEST(OBBSubdivision, GrandchildrenAppendTheirCharacterToTheParentsId) {
    const TestMesh row = Quad(-3).Merged(Quad(-2)).Merged(Quad(2)).Merged(Quad(3));
    std::vector<Vec3> vertices = row.vertices;
    OBBTreeNode root = Root(row);
    // The first split is outer and the second inner, so the two characters of an id come from
    // different pairs: "0" followed by "2" gives "02". Either half of the row has four triangles,
    // enough to split again.
    root.children = root.obb.ComputeChildren(vertices, root.id, Vec3{0}, true, nullptr);
    ASSERT_TRUE(root.HasChildren());
    const OBBTreeNode& first = *root.children[0];
    const Nodes grandchildren = first.obb.ComputeChildren(vertices, first.id, Vec3{0}, false, nullptr);
    ASSERT_EQ(grandchildren.size(), 2U);
    EXPECT_EQ(grandchildren[0]->id, "02");
    EXPECT_EQ(grandchildren[1]->id, "03");
}

TEST(OBBSubdivision, CoincidentCentroidsSplitAtTheBoxCentre) {
    // Crossed triangles that share their centroid on every axis.
    const TestMesh star{
        "star", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 2}, {1, 0, 1}, {-1, 0, 1}, {0, 0, -2}}, {0, 1, 2, 3, 4, 5}};
    OBB box;
    box.triangles = star.triangles;
    // Both centroids are at the origin, so they give no range to place a plane in. The bounds are
    // set well away from the triangles, so that 6 can only be their middle along z, (3 + 9) / 2.
    box.bounds = Bounds{Vec3{-1, -1, 3}, Vec3{1, 1, 9}};
    EXPECT_FLOAT_EQ(box.BinnedSplitPosition(star.vertices, 2, Quat{}), 6);
}

TEST(OBBSubdivision, SplitPositionFallsBetweenSeparateClusters) {
    const TestMesh clusters = Quad(-3).Merged(Quad(-2.8F)).Merged(Quad(2.9F)).Merged(Quad(3));
    OBB box;
    box.triangles = clusters.triangles;
    // The bounds are not set here, so the position has to come from the triangles. The limits are
    // the centres of the two quads that face each other across the gap.
    const float position = box.BinnedSplitPosition(clusters.vertices, 0, Quat{});
    EXPECT_GT(position, -2.8F);
    EXPECT_LE(position, 2.9F);
}

TEST(OBBSubdivision, InnerModeGivesTrianglesOnThePlaneToBothSides) {
    const TestMesh mesh = Quad(-2).Merged(Quad(0, 0.5F)).Merged(Quad(2));
    OBB box;
    box.triangles = mesh.triangles;
    // The middle quad straddles the plane x = 0; the others lie on one side each.
    const TrianglePartition sides = box.InnerSubdivide(mesh.vertices, 0, Quat{}, 0);
    // The middle quad reaches from -0.25 to 0.25 and both its triangles cross the plane. Each side
    // gets them plus its own two: 4 triangles, 12 indices.
    EXPECT_EQ(sides.positive.size(), 12U);
    EXPECT_EQ(sides.negative.size(), 12U);

    const TestMesh onPlane{"wall", {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}};
    OBB wall;
    wall.triangles = onPlane.triangles;
    // Every vertex lies on the plane, so both sides must receive the full list, with order and
    // winding unchanged.
    const TrianglePartition both = wall.InnerSubdivide(onPlane.vertices, 0, Quat{}, 0);
    EXPECT_EQ(both.positive, onPlane.triangles);
    EXPECT_EQ(both.negative, onPlane.triangles);
}

TEST(OBBSubdivision, InnerModeFailsAnAxisWhereEveryTriangleGoesToBothSides) {
    // Turned copies of one triangle around its centroid: every plane the heuristic can choose crosses them all.
    TestMesh star{"star", {}, {}};
    for (int copy = 0; copy < 4; ++copy)
        for (int corner = 0; corner < 3; ++corner) {
            // Copies are 15 degrees apart and corners 120, so copy 1 has its corners at 15, 135
            // and 255 degrees. No vertices are shared.
            const float angle = float(copy) * Engine::Pi / 12 + float(corner) * 2 * Engine::Pi / 3;
            star.vertices.emplace_back(std::cos(angle), 0, std::sin(angle));
            star.triangles.push_back(static_cast<std::uint32_t>(star.triangles.size()));
        }
    // If both children held all four triangles, splitting would make no progress however deep the
    // tree grew, so the axis has to be refused.
    EXPECT_THAT(Split(star, false), IsEmpty());
    EXPECT_EQ(Split(star, true).size(), 2U) << "cutting them does split";
}

TEST(OBBSubdivision, SplittingCountsAVertexOnThePlaneAsPositive) {
    const TestMesh mesh{"touching", {{0, 0, 0}, {-1, 0, 1}, {-1, 0, -1}}, {0, 1, 2}};
    OBB box;
    box.triangles = mesh.triangles;
    std::vector<Vec3> vertices = mesh.vertices;
    std::vector<ClipVertexDef> clips;
    // Vertex 0 is alone on the positive side, so both edges leaving it are cut at t = 0. The new
    // vertices 3 and 4 coincide with it, and the whole area stays in the negative triangle 3, 1,
    // 2.
    const TrianglePartition sides = box.SplittingSubdivide(vertices, 0, Quat{}, 0, &clips);
    ASSERT_EQ(vertices.size(), 5U);
    EXPECT_THAT(sides.positive, ElementsAre(0, 3, 4)) << "a degenerate triangle at the touching vertex";
    EXPECT_THAT(sides.negative, ElementsAre(3, 1, 2, 3, 2, 4));
    ASSERT_EQ(clips.size(), 2U);
    EXPECT_EQ(clips[0].t, 0);
    EXPECT_EQ(clips[1].t, 0);
    EXPECT_EQ(vertices[3], vertices[0]);
}

TEST(OBBSubdivision, SplittingKeepsTheWindingOfCutTriangles) {
    // The lone vertex on the negative side comes last in the index list, so the pieces must keep
    // the winding when the cut does not start at the first corner.
    const TestMesh mesh{"across", {{-1, 0, 0}, {1, 0, 1}, {1, 0, -1}}, {1, 2, 0}};
    OBB box;
    box.triangles = mesh.triangles;
    std::vector<Vec3> vertices = mesh.vertices;
    const TrianglePartition sides = box.SplittingSubdivide(vertices, 0, Quat{}, 0.5F, nullptr);
    // Captures `vertices` by reference and so sees the points added by the cut. A flipped piece
    // would give a dot product near -1.
    const auto normal = [&](const std::vector<std::uint32_t>& t, std::size_t i) {
        return glm::normalize(glm::cross(vertices[t[i + 1]] - vertices[t[i]], vertices[t[i + 2]] - vertices[t[i]]));
    };
    const Vec3 original = normal(mesh.triangles, 0);
    for (const auto* side : {&sides.positive, &sides.negative})
        for (std::size_t i = 0; i < side->size(); i += 3)
            EXPECT_GT(glm::dot(normal(*side, i), original), 0.99F);
    // The triangle has base 2 and height 2. The plane at 0.5 leaves 1.125 on the negative side and
    // 0.875 on the positive.
    EXPECT_NEAR(Testing::Area(vertices, sides.positive) + Testing::Area(vertices, sides.negative), 2, 1e-5);
}

/// The tree's shape over all the meshes of the property list, in both modes.
class OBBTreeProperties : public testing::TestWithParam<bool> {};

TEST_P(OBBTreeProperties, LeavesHoldTheirTrianglesAndKeepTheSurface) {
    const bool outer = GetParam();
    constexpr int Level = 5;
    for (const TestMesh& mesh : Testing::PropertyMeshes()) {
        std::vector<Vec3> vertices = mesh.vertices;
        std::vector<ClipVertexDef> clips;
        auto root = std::make_shared<OBBTreeNode>(Root(mesh));
        Nodes leaves;
        Grow(*root, vertices, Level, outer, &clips, leaves, root);
        EXPECT_GT(leaves.size(), 4U) << mesh.name;

        const float scale = 1 + glm::length(mesh.vertices[0]);
        double leafArea = 0;
        for (const auto& leaf : leaves) {
            EXPECT_LE(leaf->Depth(), Level);
            for (const std::uint32_t index : leaf->obb.triangles)
                ASSERT_TRUE(Holds(leaf->obb, vertices[index], 1e-5F * scale)) << mesh.name << " leaf " << leaf->id;
            leafArea += Testing::Area(vertices, leaf->obb.triangles);
            // A character from the other mode's pair fails: in outer mode a '2' is compared with
            // '1'.
            for (const char c : leaf->id)
                EXPECT_EQ(c, outer ? (c == '0' ? '0' : '1') : (c == '2' ? '2' : '3'));
        }
        if (outer) {
            EXPECT_NEAR(leafArea, mesh.Area(), 1e-4 * mesh.Area()) << mesh.name << ": cutting keeps the surface";
            ASSERT_EQ(vertices.size(), mesh.vertices.size() + clips.size()) << mesh.name;
            // Clip k describes the k-th appended vertex. Deeper levels cut pieces of earlier cuts,
            // so a record may refer to an earlier cut point, and replaying them needs this order.
            for (std::size_t k = 0; k < clips.size(); ++k) {
                const Vec3 a = vertices[clips[k].indexA];
                const Vec3 b = vertices[clips[k].indexB];
                EXPECT_EQ(vertices[mesh.vertices.size() + k], a + clips[k].t * (b - a));
            }
        } else {
            // A triangle held by several leaves is counted several times, so the sum may exceed
            // the mesh's area but not fall below it, apart from rounding.
            EXPECT_GE(leafArea, mesh.Area() * (1 - 1e-6)) << mesh.name << ": whole triangles on both sides";
            EXPECT_EQ(vertices.size(), mesh.vertices.size()) << "inner mode adds no vertices";
            std::vector<bool> covered(mesh.triangles.size() / 3);
            std::map<std::array<std::uint32_t, 3>, std::size_t> index;
            for (std::size_t i = 0; i < mesh.triangles.size(); i += 3)
                index[{mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]}] = i / 3;
            // at() throws for a triangle that is not in the mesh or whose corners were reordered.
            // The mesh must not repeat an index triple: the map keeps only the last one, and the
            // earlier would count as uncovered.
            for (const auto& leaf : leaves)
                for (std::size_t i = 0; i < leaf->obb.triangles.size(); i += 3)
                    covered[index.at(
                        {leaf->obb.triangles[i], leaf->obb.triangles[i + 1], leaf->obb.triangles[i + 2]})] = true;
            EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0) << mesh.name;
        }
    }
}

// Here the parameter is `outer`, so true means the splitting mode.
INSTANTIATE_TEST_SUITE_P(BothModes, OBBTreeProperties, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Splitting" : "Inner"; });

} // namespace
} // namespace Qorvex::OBBTree
