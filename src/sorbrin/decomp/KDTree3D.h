#pragma once

#include "sorbrin/decomp/Vec3d.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Qorvex::Decomp {

/// A median-split 3D k-d tree over a point array, built once and then only queried.
///
/// Every point is the own point of one node; a node's left subtree holds the points not above it on the node's axis,
/// its right subtree those not below. The points are referenced, not copied: they must outlive the tree.
class KDTree3D {
public:
    /// A tree over the points; an empty tree for none.
    static KDTree3D Build(std::span<const Vec3d> points);

    /// The number of points.
    std::size_t Count() const { return _points.size(); }
    /// The index of the point nearest to `query`, and its distance. The tree must hold a point.
    std::int32_t NearestNeighbor(const Vec3d& query, double& bestDist) const;

private:
    // A node keeps a copy of its point, so that a search reads the nodes alone.
    struct Node {
        Vec3d position;
        std::int32_t point = -1;
        std::int32_t left = -1;
        std::int32_t right = -1;
        std::int32_t axis = 0;
    };

    std::int32_t BuildNode(std::size_t lo, std::size_t hi, int depth);
    void Select(std::size_t lo, std::size_t hi, std::size_t target, int axis);
    void Search(std::int32_t node, const Vec3d& query, double& bestSqr, std::int32_t& best) const;

    std::span<const Vec3d> _points;
    std::vector<std::int32_t> _indices;
    std::vector<Node> _nodes;
};

} // namespace Qorvex::Decomp
