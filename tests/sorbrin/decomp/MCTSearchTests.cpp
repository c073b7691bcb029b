#include "DecompShapes.h"
#include "sorbrin/decomp/MCTSearch.h"

#include <gtest/gtest.h>

#include <map>

namespace Qorvex::Decomp {
namespace {

DecompMeshPtr Normalised(DecompMesh mesh) {
    mesh.Normalize();
    return std::make_shared<DecompMesh>(std::move(mesh));
}

TEST(MCTSearch, CandidatePlanesSpanTheBoxInside) {
    Engine::RandomGenerator rng(3);
    const DecompMeshPtr cube = Normalised(DecompShapes::Box({0, 0, 0}, {1, 1, 1}));
    MCTSearch search(cube, 0.1, 12, 50, 2, 0.3, rng);
    const std::vector<DecompPlane> planes = search.GenerateCandidatePlanes(*cube);
    ASSERT_EQ(planes.size(), 39u);
    std::map<int, std::vector<double>> byAxis;
    for (const DecompPlane& plane : planes)
        byAxis[plane.GetAxis()].push_back(plane.GetOffset());
    for (auto& [axis, offsets] : byAxis) {
        std::sort(offsets.begin(), offsets.end());
        ASSERT_EQ(offsets.size(), 13u);
        EXPECT_NEAR(offsets.front(), -0.9, 1e-12);
        EXPECT_NEAR(offsets.back(), 0.9, 1e-9);
        EXPECT_NEAR(offsets[1] - offsets[0], 0.15, 1e-12);
    }
    // A side of 0.1: margin 0.015 and the step raised to 0.01; a side under 0.01 gives none.
    const DecompMeshPtr slab = std::make_shared<DecompMesh>(DecompShapes::Box({-1, -1, 0}, {1, 1, 0.1}));
    std::size_t zPlanes = 0;
    for (const DecompPlane& plane : search.GenerateCandidatePlanes(*slab))
        zPlanes += plane.GetAxis() == 2;
    EXPECT_EQ(zPlanes, 8u);
    const DecompMeshPtr sheet =
        std::make_shared<DecompMesh>(DecompShapes::Box({-0.004, -0.004, 0}, {0.004, 0.004, 0.005}));
    EXPECT_TRUE(search.GenerateCandidatePlanes(*sheet).empty());
    DecompPlane plane;
    DecompMeshPtr pos, neg;
    EXPECT_FALSE(MCTSearch(sheet, 0.1, 12, 50, 2, 0.3, rng).Search(plane, pos, neg));
}

TEST(MCTSearch, ConvexPieceIsNotCut) {
    Engine::RandomGenerator rng(1);
    const DecompMeshPtr box = Normalised(DecompShapes::Box({0, 0, 0}, {3, 1, 2}));
    DecompPlane plane{1, 2, 3, 4};
    DecompMeshPtr pos, neg;
    EXPECT_FALSE(MCTSearch(box, 0.1, 12, 50, 2, 0.3, rng).Search(plane, pos, neg));
    EXPECT_EQ(plane, DecompPlane{});
    EXPECT_FALSE(pos);
}

// An L is cut where its arms meet, within one step of a candidate and half a step inside its box, the same way for the
// same seed.
TEST(MCTSearch, CutsAnLWhereItsArmsMeet) {
    const DecompMeshPtr l = Normalised(DecompShapes::Cells({{"####", "#...", "#...", "#..."}}));
    auto cut = [&](std::uint64_t seed) {
        Engine::RandomGenerator rng(seed);
        DecompPlane plane;
        DecompMeshPtr pos, neg;
        EXPECT_TRUE(MCTSearch(l, 0.1, 12, 50, 2, 0.3, rng).Search(plane, pos, neg));
        EXPECT_NEAR(pos->ComputeVolume() + neg->ComputeVolume(), l->ComputeVolume(), 1e-9);
        return plane;
    };
    const DecompPlane plane = cut(7);
    EXPECT_EQ(plane, cut(7));
    const int axis = plane.GetAxis();
    ASSERT_GE(axis, 0);
    ASSERT_LE(axis, 1);
    const double step = 2.0 / 13;
    // The arms meet one cell (0.5 here) in from the low side.
    EXPECT_NEAR(plane.GetOffset(), -0.5, step);
    EXPECT_GE(plane.GetOffset(), -1 + step / 2);
}

} // namespace
} // namespace Qorvex::Decomp
