/*
 * Tests the 3D convex hull on inputs with known results, on flat or repeated points, and on random
 * clouds where only general properties can be checked. Those properties are that the hull is
 * closed and convex and that no input point lies outside it by more than a tolerance. Seeds are
 * fixed, so a failing round can be run again. The exact hull is reached either directly through
 * ConvexHull3D or through the methods of DecompMesh, which also offer the approximate one.
 */
#include "DecompShapes.h"
#include "sorbrin/decomp/ConvexHull3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Qorvex::Decomp {
namespace {

// The three low bits of i choose x, y and z: i = 5 is binary 101 and gives (size, 0, size).
std::vector<Vec3d> CubeCorners(double size = 1) {
    std::vector<Vec3d> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? size : 0, i & 2 ? size : 0, i & 4 ? size : 0});
    return corners;
}

// Every point lies inside or on the hull.
void ExpectContains(const DecompMesh& hull, std::span<const Vec3d> points, double tolerance) {
    for (std::size_t t = 0; t < hull.triangles.size(); t += 3) {
        const Vec3d& p0 = hull.vertices[hull.triangles[t]];
        // With a unit normal the dot product below is the distance of the point from the plane,
        // positive on the outer side, so the tolerance is a length. This relies on triangles wound
        // counterclockwise as seen from outside.
        const Vec3d n =
            Vec3d::Cross(hull.vertices[hull.triangles[t + 1]] - p0, hull.vertices[hull.triangles[t + 2]] - p0)
                .Normalized();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        for (const Vec3d& p : points)
            ASSERT_LE(Vec3d::Dot(n, p - p0), tolerance);
    }
}

TEST(ConvexHull, TetrahedronIsOutwardInAnyOrder) {
    std::vector<Vec3d> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int turn = 0; turn < 4; ++turn) {
        // The order changes build up, as each turn starts from the order the last one left.
        std::rotate(points.begin(), points.begin() + 1, points.end());
        std::swap(points[1], points[2]);
        const DecompMeshPtr hull = ConvexHull3D::ComputeHull(points);
        EXPECT_EQ(hull->TriangleCount(), 4u);
        // Three unit edges meet at right angles, so the volume is 1 * 1 * 1 / 6.
        EXPECT_NEAR(hull->ComputeVolume(), 1.0 / 6, 1e-12);
    }
}

TEST(ConvexHull, CubeDropsInteriorAndRepeatedPoints) {
    std::vector<Vec3d> points = CubeCorners();
    Engine::RandomGenerator rng(3);
    // These coordinates stay between 0.05 and 0.95, so none of the points touches a face and none
    // may become a vertex.
    for (int i = 0; i < 200; ++i)
        points.push_back({0.05 + 0.9 * rng.NextDouble(), 0.05 + 0.9 * rng.NextDouble(), 0.05 + 0.9 * rng.NextDouble()});
    const std::vector<Vec3d> corners = CubeCorners();
    // The corners are added a second time, after the interior points; a hull of 8 vertices shows
    // that repeats are merged.
    points.insert(points.end(), corners.begin(), corners.end());
    const DecompMeshPtr hull = ConvexHull3D::ComputeHull(points);
    EXPECT_EQ(hull->vertices.size(), 8u);
    // Six square faces of two triangles each.
    EXPECT_EQ(hull->TriangleCount(), 12u);
    EXPECT_NEAR(hull->ComputeVolume(), 1, 1e-12);
    EXPECT_TRUE(ConvexHull3D::IsClosedConvex(*hull, 1e-10));
}

TEST(ConvexHull, FlatInputsFallBackToAFan) {
    struct Case {
        std::vector<Vec3d> points;
        std::size_t vertices;
        std::vector<std::uint32_t> triangles;
    };
    // Input without volume still gives a defined result. Five points in a plane become a fan
    // around vertex 0: 0 1 2, 0 2 3, 0 3 4. Ten equal points shrink to one vertex without
    // triangles, and a point 1e-11 from another is merged with it, which leaves 3 of 4.
    const Case cases[] = {
        {{}, 0, {}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, {0, 1, 2}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {std::vector<Vec3d>(10, Vec3d{1, 2, 3}), 1, {}},
        {{{0, 0, 0}, {1e-11, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<Vec3d> vertices;
        std::vector<std::uint32_t> triangles;
        ConvexHull3D::Compute(c.points, vertices, triangles);
        EXPECT_EQ(vertices.size(), c.vertices);
        EXPECT_EQ(triangles, c.triangles);
    }
}

TEST(ConvexHull, ApproximateHullKeepsTheExtremes) {
    // The path runs once around the unit circle as t goes from 0 to 1, so the shape is a ring, and
    // its hull closes the hole.
    DecompMesh ball = DecompShapes::TubeAround(
        [](double t) {
            return Vec3d{std::cos(6.283185307179586 * t), std::sin(6.283185307179586 * t), 0};
        },
        0.5, 64, 32);
    const DecompMeshPtr approx = ball.GetApproxConvexHull(64);
    EXPECT_LE(approx->vertices.size(), 64u);
    EXPECT_GE(approx->vertices.size(), 6u);
    EXPECT_TRUE(ConvexHull3D::IsClosedConvex(*approx, 1e-10));
    for (int axis = 0; axis < 3; ++axis) {
        // The limit on vertices may cost detail but not size: the bounds must equal those of the
        // full mesh.
        EXPECT_DOUBLE_EQ(approx->Min(axis), ball.Min(axis));
        EXPECT_DOUBLE_EQ(approx->Max(axis), ball.Max(axis));
    }

    DecompMesh cube = DecompShapes::Box({0, 0, 0}, {1, 1, 1});
    // This compares pointers, not contents. With 8 vertices, fewer than the limit of 64, the mesh
    // hands out the same hull object for both calls.
    EXPECT_EQ(cube.GetApproxConvexHull(64), cube.GetConvexHull());
}

// Random clouds, grids full of coplanar points and near-duplicates: the hull is always closed and convex and holds
// every point.
TEST(ConvexHull, AlwaysClosedConvexAndCovering) {
    Engine::RandomGenerator rng(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<Vec3d> points;
        // Kind 0 is a plain cloud, 1 snaps it to steps of 0.25 so that many points share a plane,
        // 2 puts it on the unit sphere where nearly every point is a corner, and 3 makes every
        // second point a near copy of the one before.
        const int kind = round % 4;
        const int count = 20 + int(rng.Index(400));
        for (int i = 0; i < count; ++i) {
            Vec3d p{rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1};
            if (kind == 1)
                p = {std::round(p.x * 4) / 4, std::round(p.y * 4) / 4, std::round(p.z * 4) / 4};
            if (kind == 2)
                p = p.Normalized();
            // Only odd i takes this branch, so there is already a point for back() to return.
            if (kind == 3 && i % 2 == 1)
                p = points.back() + Vec3d{1e-9, -1e-9, 1e-9} * rng.NextDouble();
            points.push_back(p);
        }
        const DecompMeshPtr hull = ConvexHull3D::ComputeHull(points);
        ASSERT_TRUE(ConvexHull3D::IsClosedConvex(*hull, 1e-9)) << "round " << round;
        ExpectContains(*hull, points, 2e-8);
    }
}

// A cloud large enough that the outside points' lists are compacted many times, between small hulls on the same
// thread: every hull is sound, and reused buffers never change a result.
TEST(ConvexHull, LargeCloudsBetweenSmallOnesAreSoundAndRepeatable) {
    Engine::RandomGenerator rng(5);
    auto cloud = [&](std::size_t count) {
        std::vector<Vec3d> points;
        // Points outside the unit ball are thrown away, about half of them, so the loop runs until
        // enough are kept, not for a fixed number of draws.
        while (points.size() < count) {
            const Vec3d p{rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1};
            if (p.SqrMagnitude() <= 1)
                points.push_back(p);
        }
        return points;
    };
    const std::vector<Vec3d> small = cloud(300);
    const std::vector<Vec3d> large = cloud(40000);
    std::vector<Vec3d> smallVertices, largeVertices, vertices;
    std::vector<std::uint32_t> smallTriangles, largeTriangles, triangles;
    ConvexHull3D::Compute(small, smallVertices, smallTriangles);
    ConvexHull3D::Compute(large, largeVertices, largeTriangles);

    const DecompMesh hull(largeVertices, largeTriangles);
    EXPECT_TRUE(ConvexHull3D::IsClosedConvex(hull, 1e-10));
    ExpectContains(hull, large, 1e-10);
    // 4.18879 is 4π/3, the volume of the unit ball the points were drawn from.
    EXPECT_GT(hull.ComputeVolume(), 0.95 * 4.18879);

    // The output vectors still hold other data when the large cloud is computed into them next, so
    // Compute must replace their contents, not append. Equality is exact: vertex order and
    // triangle order count too.
    ConvexHull3D::Compute(small, vertices, triangles);
    EXPECT_EQ(vertices, smallVertices);
    EXPECT_EQ(triangles, smallTriangles);
    ConvexHull3D::Compute(large, vertices, triangles);
    EXPECT_EQ(vertices, largeVertices);
    EXPECT_EQ(triangles, largeTriangles);
}

} // namespace
} // namespace Qorvex::Decomp
