#include "DecompShapes.h"
#include "sorbrin/decomp/MeshClipper.h"

#include <gtest/gtest.h>

namespace Qorvex::Decomp {
namespace {

using DecompShapes::IsClosed;

struct Cut {
    DecompMeshPtr pos;
    DecompMeshPtr neg;
};

Cut ClipClosed(const DecompMesh& mesh, const DecompPlane& plane) {
    Cut cut;
    EXPECT_TRUE(MeshClipper::Clip(mesh, plane, cut.pos, cut.neg));
    if (cut.pos) {
        EXPECT_TRUE(IsClosed(*cut.pos));
        EXPECT_TRUE(IsClosed(*cut.neg));
    }
    return cut;
}

// The area of the triangles lying in the plane z = height and facing down.
double DownwardAreaAt(const DecompMesh& mesh, double height) {
    double area = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vec3d &a = mesh.vertices[mesh.triangles[t]], &b = mesh.vertices[mesh.triangles[t + 1]],
                    &c = mesh.vertices[mesh.triangles[t + 2]];
        const Vec3d n = Vec3d::Cross(b - a, c - a);
        if (std::abs(a.z - height) < 1e-9 && std::abs(b.z - height) < 1e-9 && std::abs(c.z - height) < 1e-9 && n.z < 0)
            area += n.Magnitude() / 2;
    }
    return area;
}

TEST(MeshClipper, MissingPlaneFails) {
    const DecompMesh cube = DecompShapes::Box({0, 0, 0}, {1, 1, 1});
    DecompMeshPtr pos, neg;
    EXPECT_FALSE(MeshClipper::Clip(cube, DecompPlane::AxisAligned(0, 2), pos, neg));
    EXPECT_FALSE(pos);
    EXPECT_FALSE(neg);
    // A plane through a face leaves nothing on one side.
    EXPECT_FALSE(MeshClipper::Clip(cube, DecompPlane::AxisAligned(0, 1), pos, neg));
}

// The cube's corners share hash keys, and its split form has no shared vertex at all: both still close.
TEST(MeshClipper, CentredCubeWeldedAndSplit) {
    const DecompMesh cube = DecompShapes::Box({-1, -1, -1}, {1, 1, 1});
    for (const DecompMesh& mesh : {cube, DecompShapes::Split(cube)}) {
        const Cut cut = ClipClosed(mesh, DecompPlane::AxisAligned(0, 0.5));
        ASSERT_TRUE(cut.pos);
        EXPECT_NEAR(cut.pos->ComputeVolume(), 2, 1e-12);
        EXPECT_NEAR(cut.neg->ComputeVolume(), 6, 1e-12);
    }
}

// Cutting a piece of an earlier cut again.
TEST(MeshClipper, TetrahedronCutTwice) {
    const DecompMesh tetra({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    ASSERT_NEAR(tetra.ComputeVolume(), 64.0 / 6, 1e-12);
    const Cut first = ClipClosed(tetra, DecompPlane::AxisAligned(2, 2));
    ASSERT_TRUE(first.pos);
    EXPECT_NEAR(first.pos->ComputeVolume(), 8.0 / 6, 1e-12);
    const Cut second = ClipClosed(*first.neg, DecompPlane::AxisAligned(0, 1));
    ASSERT_TRUE(second.pos);
    EXPECT_NEAR(second.pos->ComputeVolume(), 13.0 / 3, 1e-12);
    EXPECT_NEAR(second.neg->ComputeVolume(), 5, 1e-12);
}

// The plane runs through four existing edges and cuts no triangle.
TEST(MeshClipper, PlaneThroughExistingEdges) {
    const DecompMesh octahedron({{1, 0, 1}, {-1, 0, 1}, {0, 1, 1}, {0, -1, 1}, {0, 0, 0}, {0, 0, 2}},
                                {0, 2, 5, 2, 1, 5, 1, 3, 5, 3, 0, 5, 2, 0, 4, 1, 2, 4, 3, 1, 4, 0, 3, 4});
    ASSERT_NEAR(octahedron.ComputeVolume(), 4.0 / 3, 1e-12);
    const Cut cut = ClipClosed(octahedron, DecompPlane::AxisAligned(2, 1));
    ASSERT_TRUE(cut.pos);
    EXPECT_NEAR(cut.pos->ComputeVolume(), 2.0 / 3, 1e-12);
    EXPECT_NEAR(cut.neg->ComputeVolume(), 2.0 / 3, 1e-12);
}

// A section with a hole: the inner loop stays open in the cap.
TEST(MeshClipper, SectionWithAHoleKeepsTheHole) {
    const DecompMesh block = DecompShapes::Transformed(
        DecompShapes::Cells({{"####", "#..#", "#..#", "####"}, {"####", "#..#", "#..#", "####"}}), {0, 0, 0},
        {0, 1, 0});
    ASSERT_NEAR(block.ComputeVolume(), 24, 1e-12);
    const Cut cut = ClipClosed(block, DecompPlane::AxisAligned(2, 1));
    ASSERT_TRUE(cut.pos);
    EXPECT_NEAR(cut.pos->ComputeVolume(), 12, 1e-12);
    EXPECT_NEAR(cut.neg->ComputeVolume(), 12, 1e-12);
    EXPECT_NEAR(DownwardAreaAt(*cut.pos, 1), 12, 1e-12);
}

TEST(MeshClipper, TriangleInThePlaneGoesBySide) {
    // The box's bottom face lies in the plane z = 0 and faces down, so it bounds the piece above.
    const DecompMesh tall = DecompShapes::Cells({{"#"}, {"#"}});
    const Cut cut = ClipClosed(tall, DecompPlane::AxisAligned(2, 1));
    ASSERT_TRUE(cut.pos);
    EXPECT_NEAR(cut.pos->ComputeVolume(), 1, 1e-12);
    EXPECT_NEAR(cut.neg->ComputeVolume(), 1, 1e-12);
}

// Many shapes, welded and split, moved and turned, cut at many planes and cut again: both pieces are closed and their
// volumes add up to the whole.
TEST(MeshClipper, PiecesAlwaysCloseAndKeepTheVolume) {
    const std::vector<DecompMesh> shapes{
        DecompShapes::Box({-1, -1, -1}, {1, 1, 1}),
        DecompShapes::Cells({{"##", "#."}, {"##", "#."}}),
        DecompShapes::Cells({{"###", "#.#", "#.#"}, {"###", "#.#", "#.#"}}),
        DecompShapes::Cells({{"###", "###", "###"}, {"###", "#.#", "###"}, {"###", "#.#", "###"}}),
        DecompShapes::Cells({{"###", "#.#", "###"}, {"###", "#.#", "###"}}),
        DecompShapes::Torus(24, 12),
        DecompShapes::Knot(96, 10),
    };
    Engine::RandomGenerator rng(5);
    int cuts = 0;
    for (const DecompMesh& shape : shapes) {
        for (int variant = 0; variant < 4; ++variant) {
            DecompMesh mesh = variant % 2 ? DecompShapes::Split(shape) : shape;
            if (variant >= 2)
                mesh = DecompShapes::Transformed(mesh, {30, 50, 10}, {3, -2, 1});
            mesh.Normalize();
            const double volume = mesh.ComputeVolume();
            for (int plane = 0; plane < 12; ++plane) {
                const int axis = int(rng.Index(3));
                // Half the planes fall on the cell grid, through existing edges and faces.
                const double offset = plane % 2 ? -0.9 + 1.8 * rng.NextDouble()
                                                : mesh.Min(axis) + mesh.Extent(axis) * double(rng.Index(4)) / 3;
                DecompMeshPtr pos, neg;
                if (!MeshClipper::Clip(mesh, DecompPlane::AxisAligned(axis, offset), pos, neg))
                    continue;
                ++cuts;
                ASSERT_TRUE(IsClosed(*pos) && IsClosed(*neg))
                    << "shape " << &shape - shapes.data() << " axis " << axis << " offset " << offset;
                ASSERT_NEAR(pos->ComputeVolume() + neg->ComputeVolume(), volume, 1e-9);
                EXPECT_GT(pos->ComputeVolume(), 0);
                EXPECT_GT(neg->ComputeVolume(), 0);
                // And once more across the larger piece.
                const DecompMeshPtr& larger = pos->ComputeVolume() > neg->ComputeVolume() ? pos : neg;
                const int axis2 = (axis + 1) % 3;
                const double offset2 = (larger->Min(axis2) + larger->Max(axis2)) / 2;
                DecompMeshPtr pos2, neg2;
                if (MeshClipper::Clip(*larger, DecompPlane::AxisAligned(axis2, offset2), pos2, neg2)) {
                    ASSERT_TRUE(IsClosed(*pos2) && IsClosed(*neg2));
                    ASSERT_NEAR(pos2->ComputeVolume() + neg2->ComputeVolume(), larger->ComputeVolume(), 1e-9);
                }
            }
        }
    }
    EXPECT_GT(cuts, 200);
}

} // namespace
} // namespace Qorvex::Decomp
