#include "DecompShapes.h"
#include "sorbrin/decomp/ConvexHull3D.h"
#include "sorbrin/decomp/HullMerger.h"

#include <gtest/gtest.h>

namespace Qorvex::Decomp {
namespace {

DecompMeshPtr Cube(Vec3d min, double size = 0.5) {
    return ConvexHull3D::ComputeHull(DecompShapes::Box(min, min + Vec3d{size, size, size}));
}

TEST(HullMerger, OneHullComesBackAsItIs) {
    const std::vector<DecompMeshPtr> one{Cube({0, 0, 0})};
    EXPECT_EQ(HullMerger::Merge(one, 0.1, -1, 800, 0.3), one);
}

TEST(HullMerger, CubesSharingAFaceBecomeOneBox) {
    const std::vector<DecompMeshPtr> hulls{Cube({0, 0, 0}), Cube({0.5, 0, 0})};
    EXPECT_EQ(HullMerger::ComputeMergeCost(*hulls[0], *hulls[1], 0.3), 0);
    const std::vector<DecompMeshPtr> merged = HullMerger::Merge(hulls, 0.1, -1, 800, 0.3);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_NEAR(merged[0]->ComputeVolume(), 0.25, 1e-12);
    EXPECT_EQ(hulls.size(), 2u);
}

TEST(HullMerger, DistanceAndCapRules) {
    // Corner to corner: close, but their joint hull adds much.
    const std::vector<DecompMeshPtr> corner{Cube({0, 0, 0}), Cube({0.5, 0.5, 0.5})};
    EXPECT_GT(HullMerger::ComputeMergeCost(*corner[0], *corner[1], 0.3), 0.1);
    EXPECT_EQ(HullMerger::Merge(corner, 0.1, -1, 800, 0.3).size(), 2u);
    EXPECT_EQ(HullMerger::Merge(corner, 0.1, 1, 800, 0.3).size(), 1u);
    // Exactly the threshold apart is not close, so even a cap does not join them.
    const std::vector<DecompMeshPtr> apart{Cube({0, 0, 0}), Cube({0.625, 0, 0})};
    EXPECT_EQ(HullMerger::Merge(apart, 0.125, 1, 800, 0.3).size(), 2u);
    // Under the cap already: nothing merges, however cheap.
    const std::vector<DecompMeshPtr> row{Cube({0, 0, 0}), Cube({0.5, 0, 0}), Cube({1, 0, 0})};
    EXPECT_EQ(HullMerger::Merge(row, 0.1, 5, 800, 0.3).size(), 3u);
    EXPECT_EQ(HullMerger::Merge(row, 0.1, -1, 800, 0.3).size(), 1u);
    // Below a threshold of 0.01 the cost limit stays 0.01: a close pair costing less still merges.
    const std::vector<DecompMeshPtr> offset{Cube({0, 0, 0}), Cube({0.5, 0, 0.0006})};
    const double cost = HullMerger::ComputeMergeCost(*offset[0], *offset[1], 0.3);
    ASSERT_GT(cost, 0.005);
    ASSERT_LT(cost, 0.01);
    EXPECT_EQ(HullMerger::Merge(offset, 0.005, -1, 800, 0.3).size(), 1u);
}

} // namespace
} // namespace Qorvex::Decomp
