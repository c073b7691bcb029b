/*
 * Checks that repair turns closed, open, hollow and nearly empty meshes into closed surfaces, and
 * tests the two geometric helpers directly. The repair tests pass a shared mesh and a resolution,
 * some with a progress callback whose messages reveal how far the run got. Results are judged by
 * closedness, volume and vertex position rather than by exact triangles, since repair builds a new
 * surface.
 */
#include "DecompShapes.h"
#include "sorbrin/decomp/DecompEngine.h"
#include "sorbrin/decomp/MeshRepair.h"

#include <gtest/gtest.h>

namespace Qorvex::Decomp {
namespace {

TEST(MeshRepair, ClosedCubeBecomesABoxOnItsFaces) {
    const auto cube = std::make_shared<DecompMesh>(DecompShapes::Box({-1, -1, -1}, {1, 1, 1}));
    std::vector<std::string> messages;
    const DecompMeshPtr repaired =
        MeshRepair::Repair(cube, 10, [&](const std::string& m, float) { messages.push_back(m); });
    // Even a mesh that is closed already comes back as a new object.
    ASSERT_NE(repaired, cube);
    EXPECT_TRUE(DecompShapes::IsClosed(*repaired));
    EXPECT_NEAR(repaired->ComputeVolume(), 8, 1e-9);
    // A largest absolute coordinate of 1 puts the vertex on the surface of the cube from -1 to 1,
    // neither inside nor outside it.
    for (const Vec3d& v : repaired->vertices)
        EXPECT_NEAR(std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}), 1, 1e-12);
    EXPECT_EQ(messages.front(), "Checking mesh manifoldness...");
    EXPECT_EQ(messages.back(), "Mesh repair done.");
}

// A cube with one face missing, and a hollow box: both come back closed, the cavity filled.
TEST(MeshRepair, OpenAndHollowMeshesClose) {
    DecompMesh open = DecompShapes::Box({0, 0, 0}, {1, 1, 1});
    // Six indices are two triangles, which is one face of the box; the vertices all stay.
    open.triangles.resize(open.triangles.size() - 6);
    DecompMesh hollow = DecompShapes::Box({0, 0, 0}, {3, 3, 3});
    const DecompMesh inner = DecompShapes::Reversed(DecompShapes::Box({1, 1, 1}, {2, 2, 2}));
    // The outer box owns vertices 0 to 7, so inner index 0 must become 8. This matches the inner
    // vertices being appended after the outer ones.
    for (std::uint32_t index : inner.triangles)
        hollow.triangles.push_back(index + 8);
    hollow.vertices.insert(hollow.vertices.end(), inner.vertices.begin(), inner.vertices.end());
    // The bounding box is a stored field, so editing the arrays directly calls for recomputing it.
    hollow.ComputeBBox();
    EXPECT_FALSE(DecompEngine::IsLikelyManifold(open));
    EXPECT_TRUE(DecompShapes::IsClosed(*MeshRepair::Repair(std::make_shared<DecompMesh>(open), 12)));
    const DecompMeshPtr filled = MeshRepair::Repair(std::make_shared<DecompMesh>(hollow), 12);
    EXPECT_TRUE(DecompShapes::IsClosed(*filled));
    // The full 3 x 3 x 3 is 27; a cavity left open would give 26.
    EXPECT_NEAR(filled->ComputeVolume(), 27, 1e-9);
}

TEST(MeshRepair, ResolutionAndEmptyInput) {
    // Vertices without triangles: there is a bounding box but no surface to work from.
    const auto empty =
        std::make_shared<DecompMesh>(std::vector<Vec3d>{{0, 0, 0}, {1, 1, 1}}, std::vector<std::uint32_t>{});
    std::string last;
    // The input pointer itself is returned, and overwriting `last` keeps just the final message,
    // showing that the run ended at surface extraction.
    EXPECT_EQ(MeshRepair::Repair(empty, 30, [&](const std::string& m, float) { last = m; }), empty);
    EXPECT_EQ(last, "Extracting surface...");
    const auto triangle = std::make_shared<DecompMesh>(std::vector<Vec3d>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                                       std::vector<std::uint32_t>{0, 1, 2});
    // A negative, a tiny and a very large resolution must all still give a closed solid, even from
    // one flat triangle.
    for (int resolution : {-5, 2, 500}) {
        const DecompMeshPtr repaired = MeshRepair::Repair(triangle, resolution);
        EXPECT_GE(repaired->vertices.size(), 8u);
        EXPECT_TRUE(DecompShapes::IsClosed(*repaired));
    }
}

// The last overlap case is separated along x + y: the triangle starts at 2.1 there while the box
// ends at 2.
TEST(MeshRepair, TriangleBoxTouchCountsAsOverlap) {
    const Vec3d lo{0, 0, 0}, hi{1, 1, 1};
    // All three corners lie outside the box, but the triangle's interior passes through it at z =
    // 0.5.
    EXPECT_TRUE(MeshRepair::TriangleBoxIntersect({-1, -1, 0.5}, {2, -1, 0.5}, {0.5, 2, 0.5}, lo, hi));
    EXPECT_TRUE(MeshRepair::TriangleBoxIntersect({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, lo, hi));
    EXPECT_FALSE(MeshRepair::TriangleBoxIntersect({1.1, 0, 0}, {2, 0, 0}, {1.1, 1, 0}, lo, hi));
    // Beside the box's corner, in none of the axis ranges' gaps: only an edge axis separates it.
    EXPECT_FALSE(MeshRepair::TriangleBoxIntersect({1.6, 0.5, 0}, {0.5, 1.6, 0}, {1.6, 1.6, 1}, lo, hi));
    EXPECT_LT(Vec3d::Distance(MeshRepair::ClosestPointOnTriangle({0.2, 0.2, 5}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
                              {0.2, 0.2, 0}),
              1e-12);
    // The point lies beyond a corner, so the nearest point is that vertex, not the projection onto
    // the plane.
    EXPECT_EQ(MeshRepair::ClosestPointOnTriangle({-1, -1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), Vec3d(0, 0, 0));
}

} // namespace
} // namespace Qorvex::Decomp
