/*
 * Pins down exact results of the vector, plane, grid-position and mesh helpers, on inputs small
 * enough to work out by hand. Most comparisons are exact, so the chosen numbers matter as much as
 * the calls. The mesh tests build boxes through DecompShapes or list triangles directly, then
 * check measures, a normalize and recover round trip, and seeded sampling.
 */
#include "DecompShapes.h"
#include "sorbrin/decomp/DecompMesh.h"
#include "sorbrin/decomp/DecompPlane.h"
#include "sorbrin/decomp/PositionKey.h"

#include <gtest/gtest.h>

#include <numbers>
#include <set>

namespace Qorvex::Decomp {
namespace {

TEST(DecompGeometry, VectorBasics) {
    // A length this close to zero yields the zero vector instead of being scaled up to length 1.
    EXPECT_EQ(Vec3d(1e-16, 0, 0).Normalized(), Vec3d::Zero);
    EXPECT_EQ(Vec3d(0, 3, 4).Normalized(), Vec3d(0, 0.6, 0.8));
    Vec3d v{1, -2.5, 1.0 / 3};
    EXPECT_EQ(v.ToString(), "(1.0000, -2.5000, 0.3333)");
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    v[2] = 7;
    EXPECT_EQ(v.z, 7);
    EXPECT_EQ(std::hash<Vec3d>{}(Vec3d(1, 2, 3)), std::hash<Vec3d>{}(Vec3d(1, 2, 3)));
}

TEST(DecompGeometry, AxisAlignedPlanes) {
    EXPECT_EQ(DecompPlane::AxisAligned(1, 0.25), (DecompPlane{0, 1, 0, -0.25}));
    // Axis 7 names no coordinate and gives the same plane as axis 0.
    EXPECT_EQ(DecompPlane::AxisAligned(7, 0.25), (DecompPlane{1, 0, 0, -0.25}));
    // The coefficients need not have unit length: 2y - 1 = 0 is the plane y = 0.5, so the offset
    // is -d divided by the axis coefficient.
    const DecompPlane scaled{0, 2, 0, -1};
    EXPECT_EQ(scaled.GetAxis(), 1);
    EXPECT_EQ(scaled.GetOffset(), 0.5);
    const DecompPlane slanted{1, 1, 0, 0};
    EXPECT_EQ(slanted.GetAxis(), -1);
    EXPECT_EQ(slanted.GetOffset(), 0);
    double t = 0;
    // The segment runs from x = 0 to x = 4 and meets x = 1 after a quarter of its length, so t is
    // a fraction and not a distance.
    EXPECT_EQ(DecompPlane::AxisAligned(0, 1).IntersectSegment({0, 0, 0}, {4, 4, 0}, t), Vec3d(1, 1, 0));
    EXPECT_EQ(t, 0.25);
}

// Symmetric points share hash keys, so equality is decided on the grid coordinates themselves.
TEST(DecompGeometry, GridPositionsOfSymmetricPointsStayApart) {
    std::set<std::uint64_t> keys;
    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> positions;
    for (int i = 0; i < 8; ++i) {
        // Three bits of i pick the signs of x, y and z, so i = 5 gives (1, -1, 1) and the loop
        // visits all eight corners.
        const GridPosition p = GridPosition::Of({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
        keys.insert(p.Key());
        positions.insert({p.x, p.y, p.z});
    }
    EXPECT_LT(keys.size(), 8u);
    EXPECT_EQ(positions.size(), 8u);
    EXPECT_EQ(GridPosition::Of({2.5e-6, 0, 0}).x, 2); // ties go to even
}

TEST(DecompGeometry, VolumeAreaAndWinding) {
    const DecompMesh cube = DecompShapes::Box({0, 0, 0}, {1, 1, 1});
    EXPECT_DOUBLE_EQ(cube.ComputeVolume(), 1);
    EXPECT_DOUBLE_EQ(DecompShapes::Reversed(cube).ComputeVolume(), -1);
    EXPECT_DOUBLE_EQ(cube.ComputeArea(), 6);
    EXPECT_EQ(DecompMesh().ComputeVolume(), 0);
    EXPECT_EQ(DecompMesh().bbox, (std::array<double, 6>{}));
}

TEST(DecompGeometry, NormalizeAndRecover) {
    DecompMesh box = DecompShapes::Box({2, 0, 0}, {6, 2, 1});
    const std::vector<Vec3d> before = box.vertices;
    const DecompMesh::Frame frame = box.Normalize();
    EXPECT_EQ(frame.center, Vec3d(4, 1, 0.5));
    // The scale is half the longest side: the box measures 4 by 2 by 1, so x from 2 to 6 becomes
    // -1 to 1 and the shorter sides keep their proportions.
    EXPECT_EQ(frame.scale, 2);
    EXPECT_EQ(box.bbox, (std::array<double, 6>{-1, 1, -0.5, 0.5, -0.25, 0.25}));
    box.Recover(frame);
    // Exact equality works because dividing these coordinates by 2 and multiplying back loses no
    // bits.
    EXPECT_EQ(box.vertices, before);

    DecompMesh point({{3, 3, 3}, {3, 3, 3}}, {});
    // Coinciding points have no extent, and a scale of 1 avoids a division by zero.
    EXPECT_EQ(point.Normalize().scale, 1);
    EXPECT_EQ(point.vertices[0], Vec3d::Zero);
}

TEST(DecompGeometry, SamplingFollowsAreaAndSeed) {
    // Two triangles with 0.3 and 0.7 of the area.
    const DecompMesh mesh({{0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {10, 0, 0}, {17, 0, 0}, {10, 1, 0}}, {0, 1, 2, 3, 4, 5});
    Engine::RandomGenerator rng(1);
    EXPECT_EQ(mesh.SamplePoints(5, rng).size(), 6u); // 1.5 rounds to 2, 3.5 to 4
    // The shares are 0.3 and 0.7 of a point, yet two points come back: the small triangle is still
    // sampled.
    EXPECT_EQ(mesh.SamplePoints(1, rng).size(), 2u);
    // Two generators are needed because sampling advances the one it is given.
    Engine::RandomGenerator a(9), b(9);
    EXPECT_EQ(mesh.SamplePoints(50, a), mesh.SamplePoints(50, b));
    for (const Vec3d& p : mesh.SamplePoints(50, a))
        EXPECT_EQ(p.z, 0);

    const DecompMesh flat({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    // With no area to share points by, the vertices themselves are returned, whatever count was
    // asked for.
    EXPECT_EQ(flat.SamplePoints(10, rng), flat.vertices);
}

} // namespace
} // namespace Qorvex::Decomp
