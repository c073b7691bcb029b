#pragma once

#include "sorbrin/decomp/DecompMesh.h"
#include "sorbrin/decomp/KDTree3D.h"

namespace Qorvex::Decomp {

/// How far a piece is from convex, in the decomposition's normalised lengths.
///
/// The volume term is k times the radius of a sphere whose volume is the volume the hull adds; the full cost also
/// takes the symmetric Hausdorff distance between surface samples of the piece and of its hull. No shared state: any
/// thread may call it.
class ConcavityComputer {
public:
    /// 3 / 4π.
    static constexpr double ThreeOverFourPi = 0.238732414637843;

    /// k × (|meshVolume − hullVolume| × 3 / 4π)^(1/3).
    static double ComputeRv(double meshVolume, double hullVolume, double k);
    /// k × (|vol1 + vol2 − mergedVolume| × 3 / 4π)^(1/3).
    static double ComputeMergeRv(double vol1, double vol2, double mergedVolume, double k);
    /// The volume term of a piece against its hull.
    static double ComputeRvCost(const DecompMesh& mesh, const DecompMesh& hull, double k);
    /// The larger of the volume term and the Hausdorff distance between `sampleResolution` surface samples of each.
    /// Sampled with a generator seeded afresh, so the same inputs always give the same cost.
    static double ComputeHCost(const DecompMesh& mesh, const DecompMesh& hull, int sampleResolution, double k);
    /// The symmetric Hausdorff distance of two point sets.
    static double ComputeHausdorff(std::span<const Vec3d> meshPoints, std::span<const Vec3d> hullPoints);
    /// The largest distance from a query point to its nearest target; 0 with no query or no target.
    static double DirectedHausdorff(std::span<const Vec3d> queryPoints, const KDTree3D& targetTree);
};

} // namespace Qorvex::Decomp
