// The splitting of one box-tree node into two children.
#include "engine/core/Random.h"
#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/decomp/DecompProfiler.h"
#include "sorbrin/obbtree/OBB.h"
#include "sorbrin/obbtree/OBBTreeNode.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <limits>

namespace Qorvex::OBBTree {

using Decomp::DecompProfiler;

namespace {

/// Centroids closer together than this along the axis leave nothing to choose between.
constexpr float MinCentroidSpread = 1e-6F;
constexpr float LargestFloat = std::numeric_limits<float>::max();

/// The triangles of one bin of the split heuristic, or of a run of bins.
struct Bin {
    // The extremes start inverted, so the first corner taken in replaces both.
    Vec3 min{LargestFloat};
    Vec3 max{-LargestFloat};
    int count = 0;

    void Add(const Bin& other) {
        if (other.count == 0)
            return;
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
        count += other.count;
    }
    // A box of 2 by 3 by 4 gives 6 + 8 + 12 = 26, half its surface of 52. An empty bin's inverted
    // extremes would give infinity here, so callers check the count first.
    float HalfSurface() const {
        const Vec3 d = max - min;
        return d.x * d.y + d.x * d.z + d.y * d.z;
    }
};

/// The three corners of triangle `first / 3` in the box frame.
std::array<Vec3, 3> Corners(std::span<const Vec3> vertices, std::span<const std::uint32_t> triangles, std::size_t first,
                            const glm::mat3& inverse) {
    return {inverse * vertices[triangles[first]], inverse * vertices[triangles[first + 1]],
            inverse * vertices[triangles[first + 2]]};
}

/// Appends the vertex that cuts edge (a, b) at `t`, and its record.
std::uint32_t AppendCut(std::vector<Vec3>& vertices, std::uint32_t a, std::uint32_t b, float t,
                        std::vector<ClipVertexDef>* clipDefs) {
    const Vec3 from = vertices[a];
    const Vec3 to = vertices[b];
    // Vertex and record are appended in step, so new records run in the same order as the new
    // vertices.
    vertices.push_back(from + t * (to - from));
    if (clipDefs)
        clipDefs->push_back({a, b, t});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Append(std::vector<std::uint32_t>& list, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

} // namespace

// Bins the triangles by centroid along the axis, then weighs each boundary between bins by the
// surface and triangle count on its two sides. The result is a box-frame coordinate, which both
// subdivide methods compare with corners turned by the same inverse rotation.
float OBB::BinnedSplitPosition(std::span<const Vec3> vertices, int axis, Quat invOrientation) const {
    const glm::mat3 inverse = glm::mat3_cast(invOrientation);
    float cmin = LargestFloat;
    float cmax = -LargestFloat;
    // With no triangles the extremes stay inverted, and the spread test below returns the box
    // centre.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto corners = Corners(vertices, triangles, i, inverse);
        const float c = (corners[0][axis] + corners[1][axis] + corners[2][axis]) / 3;
        cmin = std::min(cmin, c);
        cmax = std::max(cmax, c);
    }
    // This also keeps the bin width from being zero in the division below.
    if (cmax - cmin < MinCentroidSpread)
        return bounds.Center()[axis];

    const float width = (cmax - cmin) / NumSplitBins;
    std::array<Bin, NumSplitBins> bins;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto corners = Corners(vertices, triangles, i, inverse);
        const float c = (corners[0][axis] + corners[1][axis] + corners[2][axis]) / 3;
        // With centroids from 0 to 8 the width is 1: a centroid at 3.5 goes to bin 3, and the one
        // at 8 would give index 8, so it is clamped to bin 7.
        const int index = std::clamp(static_cast<int>((c - cmin) / width), 0, NumSplitBins - 1);
        Bin& bin = bins[index];
        // The bin grows by whole corners and not by the centroid, so the boxes of neighbouring
        // bins may overlap.
        bin.min = glm::min(bin.min, glm::min(corners[0], glm::min(corners[1], corners[2])));
        bin.max = glm::max(bin.max, glm::max(corners[0], glm::max(corners[1], corners[2])));
        ++bin.count;
    }

    std::array<Bin, NumSplitBins - 1> left;
    Bin running;
    for (int b = 0; b < NumSplitBins - 1; ++b) {
        running.Add(bins[b]);
        // Entry b covers bins 0 to b, the left side of boundary b.
        left[b] = running;
    }
    // From the right, so that among equal costs the rightmost boundary is kept.
    float bestCost = LargestFloat;
    int bestBoundary = NumSplitBins / 2;
    Bin right;
    for (int b = NumSplitBins - 2; b >= 0; --b) {
        // The right side now covers bins b + 1 to the last, the exact complement of left[b].
        right.Add(bins[b + 1]);
        if (right.count == 0 || left[b].count == 0)
            continue;
        // Half surfaces of 5 with 2 triangles and 3 with 4 triangles cost 2 * 5 * 2 + 2 * 3 * 4 =
        // 44.
        const float cost =
            2 * right.HalfSurface() * float(right.count) + 2 * left[b].HalfSurface() * float(left[b].count);
        if (cost < bestCost) {
            bestCost = cost;
            bestBoundary = b;
        }
    }
    // Boundary b is the upper edge of bin b: with cmin 0 and width 1, boundary 2 puts the plane at
    // 3, after bins 0 to 2.
    return cmin + width * float(bestBoundary + 1);
}

// Leaves the vertices untouched and copies whole triangles, so the two lists together can hold
// more indices than the box does.
TrianglePartition OBB::InnerSubdivide(std::span<const Vec3> vertices, int axis, Quat invOrientation,
                                      float splitPos) const {
    const std::int64_t start = DecompProfiler::Begin();
    const glm::mat3 inverse = glm::mat3_cast(invOrientation);
    TrianglePartition sides;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto corners = Corners(vertices, triangles, i, inverse);
        bool anyAbove = false;
        bool anyBelow = false;
        for (const Vec3& corner : corners) {
            const float d = corner[axis] - splitPos;
            // Both tests include zero, so a triangle that merely touches the plane goes to both
            // sides: corners at 2, 3 and 4 with the plane at 2 set both flags.
            anyAbove |= d >= 0;
            anyBelow |= d <= 0;
        }
        if (anyAbove)
            Append(sides.positive, triangles[i], triangles[i + 1], triangles[i + 2]);
        if (anyBelow)
            Append(sides.negative, triangles[i], triangles[i + 1], triangles[i + 2]);
    }
    DecompProfiler::End("OBB.InnerSubdivide", start);
    return sides;
}

// Whole triangles keep their indices; a straddling one becomes one triangle on the side of its
// lone corner and two on the other. Cut points are made per triangle, so two triangles sharing a
// cut edge each get their own.
TrianglePartition OBB::SplittingSubdivide(std::vector<Vec3>& vertices, int axis, Quat invOrientation, float splitPos,
                                          std::vector<ClipVertexDef>* clipDefs) const {
    const std::int64_t start = DecompProfiler::Begin();
    const glm::mat3 inverse = glm::mat3_cast(invOrientation);
    TrianglePartition sides;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::array<std::uint32_t, 3> t{triangles[i], triangles[i + 1], triangles[i + 2]};
        const std::array<float, 3> d{(inverse * vertices[t[0]])[axis] - splitPos,
                                     (inverse * vertices[t[1]])[axis] - splitPos,
                                     (inverse * vertices[t[2]])[axis] - splitPos};
        // A corner on the plane counts as above, so distances 0, 2 and 3 stay one uncut positive
        // triangle.
        const std::array<bool, 3> above{d[0] >= 0, d[1] >= 0, d[2] >= 0};
        const int aboveCount = int(above[0]) + int(above[1]) + int(above[2]);
        if (aboveCount == 3 || aboveCount == 0) {
            Append(aboveCount == 3 ? sides.positive : sides.negative, t[0], t[1], t[2]);
            continue;
        }
        // The vertex alone on its side comes first; the cyclic turn keeps the winding.
        int lone = 0;
        // The sides are mixed here, so exactly one corner differs from the other two and the
        // search ends by index 2. For above, above, below it passes 0 and 1 and stops at 2.
        while (above[lone] == above[(lone + 1) % 3] || above[lone] == above[(lone + 2) % 3])
            ++lone;
        const int ib = (lone + 1) % 3;
        const int ic = (lone + 2) % 3;
        // The lone corner and its neighbour lie on different sides, so the divisor is not zero.
        // Distances 1 and -3 give 1 / 4, a cut a quarter of the way from the lone corner; the
        // clamp absorbs rounding.
        const float tab = std::clamp(d[lone] / (d[lone] - d[ib]), 0.0F, 1.0F);
        const float tac = std::clamp(d[lone] / (d[lone] - d[ic]), 0.0F, 1.0F);
        const std::uint32_t p = AppendCut(vertices, t[lone], t[ib], tab, clipDefs);
        const std::uint32_t q = AppendCut(vertices, t[lone], t[ic], tac, clipDefs);

        std::vector<std::uint32_t>& loneSide = above[lone] ? sides.positive : sides.negative;
        std::vector<std::uint32_t>& otherSide = above[lone] ? sides.negative : sides.positive;
        Append(loneSide, t[lone], p, q);
        // The remaining quad p, b, c, q is split along p to c, with both halves in the source
        // triangle's winding.
        Append(otherSide, p, t[ib], t[ic]);
        Append(otherSide, p, t[ic], q);
    }
    DecompProfiler::End("OBB.SplittingSubdivide", start);
    return sides;
}

// Tries the axes from longest to shortest until both sides hold enough indices, then fits a box to
// each side.
std::vector<std::shared_ptr<OBBTreeNode>> OBB::ComputeChildren(std::vector<Vec3>& vertices, const std::string& id,
                                                               Vec3 noise, bool outerSubdivide,
                                                               std::vector<ClipVertexDef>* clipDefs) const {
    const std::int64_t start = DecompProfiler::Begin();
    const auto finish = [&](std::vector<std::shared_ptr<OBBTreeNode>> children) {
        DecompProfiler::End("OBB.ComputeChildren", start);
        return children;
    };
    const std::size_t vertexCount = vertices.size();
    const std::size_t clipCount = clipDefs ? clipDefs->size() : 0;
    const Quat inverse = glm::conjugate(orientation);

    // Cut points of a failed try are taken back, so every try sees the caller's vertices as they were.
    const auto takeBack = [&] {
        vertices.resize(vertexCount);
        if (clipDefs)
            clipDefs->resize(clipCount);
    };
    TrianglePartition sides;
    bool split = false;
    for (int attempt = 0; attempt < 3 && !split; ++attempt) {
        const int axis = axesOrder[attempt];
        // The span is made anew for each try, because appended cut points can move the storage. It
        // stops at the caller's vertices, which are all that this box's triangles index.
        const float position = BinnedSplitPosition(std::span(vertices.data(), vertexCount), axis, inverse);
        if (outerSubdivide) {
            takeBack();
            sides = SplittingSubdivide(vertices, axis, inverse, position, clipDefs);
        } else {
            sides = InnerSubdivide(vertices, axis, inverse, position);
            // When both sides hold every triangle, nothing was separated; clearing them fails the
            // size test and moves on to the next axis.
            if (sides.positive.size() >= triangles.size() && sides.negative.size() >= triangles.size())
                sides = {};
        }
        split =
            sides.positive.size() >= MinTriangleIndicesPerChild && sides.negative.size() >= MinTriangleIndicesPerChild;
    }
    if (!split) {
        takeBack();
        return finish({});
    }

    // The added digit tells mode and side: a split of node "0" gives "00" and "01" when cutting,
    // "02" and "03" in inner mode, the positive side first.
    const char base = outerSubdivide ? '0' : '2';
    std::vector<std::shared_ptr<OBBTreeNode>> children{std::make_shared<OBBTreeNode>(id + base),
                                                       std::make_shared<OBBTreeNode>(id + char(base + 1))};
    children[0]->obb.triangles = std::move(sides.positive);
    children[1]->obb.triangles = std::move(sides.negative);
    for (const auto& child : children) {
        try {
            child->obb.BuildOBB(vertices);
        } catch (const CovarianceNotConvergentException&) {
            // Once more on slightly shaken vertices; the child keeps its indices into the real ones.
            std::vector<Vec3> jittered(vertices.begin(), vertices.end());
            for (Vec3& vertex : jittered)
                vertex += noise * Engine::Random().OnUnitSphere();
            try {
                child->obb.BuildOBB(jittered);
            } catch (const CovarianceNotConvergentException&) {
                return finish({});
            }
        }
    }
    return finish(std::move(children));
}

} // namespace Qorvex::OBBTree
