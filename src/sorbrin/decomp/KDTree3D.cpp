/*
 * Builds a balanced k-d tree by placing the median of each index range in a node and recursing on
 * both halves, with the axis cycling through x, y and z by depth. Queries descend to the query's
 * side first and visit the other side only when it could still hold something nearer.
 */
#include "sorbrin/decomp/KDTree3D.h"

#include <limits>
#include <utility>

namespace Qorvex::Decomp {

KDTree3D KDTree3D::Build(std::span<const Vec3d> points) {
    KDTree3D tree;
    tree._points = points;
    tree._indices.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        tree._indices[i] = std::int32_t(i);
    // Every point becomes one node, so the nodes never reallocate.
    tree._nodes.reserve(points.size());
    if (!points.empty())
        tree.BuildNode(0, points.size(), 0);
    return tree;
}

std::int32_t KDTree3D::BuildNode(std::size_t lo, std::size_t hi, int depth) {
    if (lo >= hi)
        return -1;
    // The index is taken before the children are built, so parents precede their subtrees and the
    // root is node 0, where searches start.
    const std::int32_t node = std::int32_t(_nodes.size());
    const int axis = depth % 3;
    _nodes.push_back({{}, -1, -1, -1, axis});
    if (hi - lo == 1) {
        _nodes[node].point = _indices[lo];
        _nodes[node].position = _points[_indices[lo]];
        return node;
    }
    // The range 0 to 5 gives mid 2, with [0, 2) on the left and [3, 5) on the right. A range of
    // two has an empty right half, which yields -1.
    const std::size_t mid = (lo + hi) / 2;
    Select(lo, hi, mid, axis);
    _nodes[node].point = _indices[mid];
    _nodes[node].position = _points[_indices[mid]];
    const std::int32_t left = BuildNode(lo, mid, depth + 1);
    const std::int32_t right = BuildNode(mid + 1, hi, depth + 1);
    _nodes[node].left = left;
    _nodes[node].right = right;
    return node;
}

// Quickselect with the middle element as pivot. Equal coordinates are spread by the index, so that a set of equal
// values splits in one pass instead of one element at a time.
void KDTree3D::Select(std::size_t lo, std::size_t hi, std::size_t target, int axis) {
    auto less = [&](std::int32_t a, std::int32_t b) {
        const double ca = _points[a][axis], cb = _points[b][axis];
        return ca < cb || (ca == cb && a < b);
    };
    std::size_t last = hi - 1;
    while (lo < last) {
        const std::size_t pivotAt = lo + (last - lo + 1) / 2;
        const std::int32_t pivot = _indices[pivotAt];
        std::swap(_indices[pivotAt], _indices[last]);
        std::size_t store = lo;
        for (std::size_t j = lo; j < last; ++j)
            if (less(_indices[j], pivot))
                std::swap(_indices[j], _indices[store++]);
        std::swap(_indices[store], _indices[last]);
        // The pivot now has its final rank. The target always stays within [lo, last], so store -
        // 1 cannot wrap: it is taken only when store is above the target.
        if (store == target)
            return;
        if (store < target)
            lo = store + 1;
        else
            last = store - 1;
    }
}

std::int32_t KDTree3D::NearestNeighbor(const Vec3d& query, double& bestDist) const {
    double bestSqr = std::numeric_limits<double>::max();
    std::int32_t best = -1;
    Search(0, query, bestSqr, best);
    bestDist = std::sqrt(bestSqr);
    return best;
}

void KDTree3D::Search(std::int32_t node, const Vec3d& query, double& bestSqr, std::int32_t& best) const {
    while (node >= 0) {
        const Node& n = _nodes[node];
        const Vec3d& p = n.position;
        const double d = Vec3d::SqrDistance(query, p);
        if (d < bestSqr) {
            bestSqr = d;
            best = n.point;
        }
        const double diff = n.axis == 0 ? query.x - p.x : n.axis == 1 ? query.y - p.y : query.z - p.z;
        Search(diff < 0 ? n.left : n.right, query, bestSqr, best);
        // The far side lies at least |diff| away. With diff 3 and a best distance of 2, 9 is not
        // below 4 and the search ends here; with a best distance of 5 it goes on.
        if (!(diff * diff < bestSqr))
            return;
        node = diff < 0 ? n.right : n.left;
    }
}

} // namespace Qorvex::Decomp
