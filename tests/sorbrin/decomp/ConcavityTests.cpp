/*
 * Checks the concavity costs and the nearest-neighbour tree beneath them against answers that can
 * be worked out by hand or by brute force. The volume terms come first, then the sampled cost on a
 * convex and a hollowed shape, and last the tree alone. Random input comes from a fixed seed, so a
 * failure repeats.
 */
#include "DecompShapes.h"
#include "sorbrin/decomp/ConcavityComputer.h"
#include "sorbrin/decomp/KDTree3D.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Qorvex::Decomp {
namespace {

TEST(Concavity, VolumeTerms) {
    EXPECT_EQ(ConcavityComputer::ComputeRv(1, 1, 0.3), 0);
    // A volume gap of 4π/3 is that of a sphere of radius 1, so the cost is that radius times the
    // factor: 1 * 0.3 = 0.3.
    EXPECT_NEAR(ConcavityComputer::ComputeRv(0, 4 * std::numbers::pi / 3, 0.3), 0.3, 1e-12);
    // Two parts of volume 1 fill a merged hull of volume 2 exactly, so merging them costs nothing.
    EXPECT_EQ(ConcavityComputer::ComputeMergeRv(1, 1, 2, 0.7), 0);
    // An L: its hull adds the missing quarter.
    DecompMesh l = DecompShapes::Cells({{"##", "#."}});
    const DecompMeshPtr hull = l.GetConvexHull();
    // The L holds 3 unit cells and its hull 3.5, which leaves 0.5 under the cube root.
    EXPECT_NEAR(ConcavityComputer::ComputeRvCost(l, *hull, 1), std::cbrt(0.5 * ConcavityComputer::ThreeOverFourPi),
                1e-12);
}

TEST(Concavity, FullCostIsRepeatableAndSeesTheSamplingGap) {
    DecompMesh cube = DecompShapes::Box({-1, -1, -1}, {1, 1, 1});
    const DecompMeshPtr hull = cube.GetConvexHull();
    const double cost = ConcavityComputer::ComputeHCost(cube, *hull, 800, 0.3);
    EXPECT_EQ(cost, ConcavityComputer::ComputeHCost(cube, *hull, 800, 0.3));
    // Convex, so only the distance between two independent sample sets remains.
    EXPECT_GT(cost, 0);
    EXPECT_LT(cost, 0.3);
    DecompMesh u = DecompShapes::Cells({{"###", "#.#", "#.#"}});
    u.Normalize();
    EXPECT_GT(ConcavityComputer::ComputeHCost(u, *u.GetConvexHull(), 800, 0.3), cost);
}

TEST(KDTree, NearestNeighbours) {
    const std::vector<Vec3d> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const KDTree3D tree = KDTree3D::Build(line);
    double distance = 0;
    EXPECT_EQ(tree.NearestNeighbor({1.4, 0, 0}, distance), 1);
    EXPECT_NEAR(distance, 0.4, 1e-12);
    const std::vector<Vec3d> single{{5, 5, 5}};
    EXPECT_EQ(KDTree3D::Build(single).NearestNeighbor({-3, 0, 9}, distance), 0);
    // An empty tree gives distance 0, not infinity.
    EXPECT_EQ(ConcavityComputer::DirectedHausdorff(line, KDTree3D::Build({})), 0);

    // Against brute force, over many equal coordinates and duplicates.
    Engine::RandomGenerator rng(4);
    std::vector<Vec3d> points;
    points.reserve(2000);
    for (int i = 0; i < 2000; ++i)
        points.push_back({double(rng.Index(5)), double(rng.Index(5)), rng.NextDouble()});
    const KDTree3D big = KDTree3D::Build(points);
    for (int q = 0; q < 200; ++q) {
        const Vec3d query{rng.NextDouble() * 6 - 1, rng.NextDouble() * 6 - 1, rng.NextDouble()};
        double best = 1e300;
        for (const Vec3d& p : points)
            best = std::min(best, Vec3d::Distance(p, query));
        const std::int32_t found = big.NearestNeighbor(query, distance);
        EXPECT_DOUBLE_EQ(distance, best);
        // The index itself is not compared, because equally near points may be returned in any
        // order.
        EXPECT_DOUBLE_EQ(Vec3d::Distance(points[found], query), best);
    }
}

} // namespace
} // namespace Qorvex::Decomp
