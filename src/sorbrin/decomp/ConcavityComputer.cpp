/*
 * Scores how far a mesh is from its convex hull. The volume term needs only two volumes; the full
 * cost also samples both surfaces, builds a tree over each set of points and looks up each point's
 * nearest neighbour in the other set.
 */
#include "sorbrin/decomp/ConcavityComputer.h"

#include "sorbrin/decomp/ProfileScope.h"

#include <algorithm>
#include <cmath>

namespace Qorvex::Decomp {

namespace {

constexpr double OneThird = 0.3333333333333333;
// Each full cost samples with its own generator, so that a cost depends only on its inputs.
constexpr std::uint64_t SampleSeed = 42;

} // namespace

double ConcavityComputer::ComputeRv(double meshVolume, double hullVolume, double k) {
    // The absolute value matters because pow gives NaN for a negative base with a fractional
    // exponent. Volumes 1 and 1.5 with k = 0.3 give 0.5 × 0.2387 = 0.1194, whose cube root is
    // about 0.492, so the result is about 0.148.
    return k * std::pow(std::abs(meshVolume - hullVolume) * ThreeOverFourPi, OneThird);
}

double ConcavityComputer::ComputeMergeRv(double vol1, double vol2, double mergedVolume, double k) {
    // Parts of 1 and 2 that merge into 3 cost 0.
    return k * std::pow(std::abs(vol1 + vol2 - mergedVolume) * ThreeOverFourPi, OneThird);
}

double ConcavityComputer::ComputeRvCost(const DecompMesh& mesh, const DecompMesh& hull, double k) {
    // Signs are dropped before the subtraction, so −1 against 1.5 counts as 0.5 apart and not 2.5.
    return ComputeRv(std::abs(mesh.ComputeVolume()), std::abs(hull.ComputeVolume()), k);
}

double ConcavityComputer::ComputeHCost(const DecompMesh& mesh, const DecompMesh& hull, int sampleResolution, double k) {
    const ProfileScope scope("ComputeHCost (full)");
    const double rv = ComputeRvCost(mesh, hull, k);
    // One generator feeds both samplings in turn, so swapping their order would change the cost.
    Engine::RandomGenerator rng(SampleSeed);
    std::vector<Vec3d> meshPoints, hullPoints;
    {
        const ProfileScope sampling("SamplePoints");
        meshPoints = mesh.SamplePoints(sampleResolution, rng);
        hullPoints = hull.SamplePoints(sampleResolution, rng);
    }
    const ProfileScope hausdorff("Hausdorff");
    return std::max(rv, ComputeHausdorff(meshPoints, hullPoints));
}

double ConcavityComputer::ComputeHausdorff(std::span<const Vec3d> meshPoints, std::span<const Vec3d> hullPoints) {
    KDTree3D hullTree, meshTree;
    {
        const ProfileScope scope("KDTree.Build");
        hullTree = KDTree3D::Build(hullPoints);
        meshTree = KDTree3D::Build(meshPoints);
    }
    // Both directions are needed: from {0} to {0, 5} the distance is 0, but from {0, 5} to {0} it
    // is 5.
    return std::max(DirectedHausdorff(meshPoints, hullTree), DirectedHausdorff(hullPoints, meshTree));
}

double ConcavityComputer::DirectedHausdorff(std::span<const Vec3d> queryPoints, const KDTree3D& targetTree) {
    // Without targets there is no nearest point, and the full cost then rests on the volume term.
    if (targetTree.Count() == 0)
        return 0;
    double largest = 0;
    for (const Vec3d& q : queryPoints) {
        double distance = 0;
        targetTree.NearestNeighbor(q, distance);
        largest = std::max(largest, distance);
    }
    return largest;
}

} // namespace Qorvex::Decomp
