#pragma once

#include "sorbrin/decomp/DecompMesh.h"
#include "sorbrin/decomp/KDTree3D.h"

#include <vector>

namespace Qorvex::Decomp {

/// Greedily merges neighbouring hulls whose union is almost convex, cheapest pair first: until every remaining merge
/// would cost more than the threshold, or, with a cap on the number of pieces, until the cap is met.
///
/// Only close hulls pair up: their nearest vertices must be less than the threshold apart. Far hulls never merge, even
/// to meet a cap.
class HullMerger {
public:
    /// The merged list; the given list itself when it holds fewer than two hulls. `maxConvexHull` below 1 means no
    /// cap. `sampleResolution` is not used.
    static std::vector<DecompMeshPtr> Merge(const std::vector<DecompMeshPtr>& hulls, double threshold,
                                            int maxConvexHull, int sampleResolution, double rvK);
    /// The smallest distance from a vertex of `hull1` to the points of `tree2`; the largest double without vertices.
    static double MeshDistanceWithTree(const DecompMesh& hull1, const KDTree3D& tree2);
    /// The volume term of the volume that the joint hull adds beyond the two hulls.
    static double ComputeMergeCost(const DecompMesh& hull1, const DecompMesh& hull2, double rvK);
    /// The exact hull of both hulls' vertices.
    static DecompMeshPtr MergeTwo(const DecompMesh& a, const DecompMesh& b);
};

} // namespace Qorvex::Decomp
