#pragma once

#include "engine/core/Math.h"
#include "sorbrin/obbtree/SymmetricEigen3x3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Qorvex::OBBTree {

using Engine::Bounds;
using Engine::Quat;
using Engine::Vec3;

struct ClipVertexDef;
class OBBTreeNode;

/// The two index lists a partition gives: the positive side of the plane first.
struct TrianglePartition {
    std::vector<std::uint32_t> positive;
    std::vector<std::uint32_t> negative;
};

/// An oriented box around a set of triangles of a shared vertex array, fitted by principal-component analysis of the
/// triangle surface. Vertex positions are in the local space of the tree's root object.
struct OBB {
    /// A side holds at least this many indices, two triangles, for a split to count.
    static constexpr std::size_t MinTriangleIndicesPerChild = 4;
    /// Bins of the surface-area heuristic that chooses a split plane.
    static constexpr int NumSplitBins = 8;

    /// Rotation from the box frame to the vertex space.
    Quat orientation;
    /// The box in the box frame; its centre in vertex space is `orientation * bounds.Center()`.
    Bounds bounds{Vec3{0}, Vec3{0}};
    /// Vertex indices, three per triangle, of the triangles this box encloses.
    std::vector<std::uint32_t> triangles;
    /// Box-frame axes by decreasing extent: [0] is the longest, [2] the shortest.
    std::array<int, 3> axesOrder{0, 1, 2};

    /// Fits orientation, bounds and axes order to `triangles`. Throws std::invalid_argument for empty input and
    /// CovarianceNotConvergentException when the eigen solver fails.
    OBB& BuildOBB(std::span<const Vec3> vertices);
    /// Keeps the orientation and fits the bounds to the vertices' present positions. Allocates nothing.
    OBB& RefitOBB(std::span<const Vec3> vertices);
    /// Keeps the orientation and fits the bounds around both children's boxes.
    OBB& RefitFromChildren(const OBB& childA, const OBB& childB);

    /// The area-weighted centre of the triangles; their plain mean when they have no area.
    Vec3 Barycenter(std::span<const Vec3> vertices) const;
    /// The area-weighted covariance of the triangle surface about `bary`.
    static Matrix3d Covariance(std::span<const Vec3> vertices, std::span<const std::uint32_t> triangles, Vec3 bary);
    /// The covariance's eigenvectors, by increasing eigenvalue.
    std::array<Vec3, 3> GetMainAxes(std::span<const Vec3> vertices, Vec3 barycenter) const;
    /// Sets and returns the axes by decreasing extent, the lower axis first on ties.
    const std::array<int, 3>& ComputeAxesOrder();
    /// Grows the bounds by the eight corners of a child box, seen through the inverse parent rotation.
    void EncapsulateChildCorners(Quat invParent, Quat childRot, Vec3 center, Vec3 extents);

    /// The box's centre in vertex space.
    Vec3 Center() const { return orientation * bounds.Center(); }
    Vec3 Extents() const { return bounds.Extents(); }

    /// Splits the box's triangles into two children, or returns an empty list when it cannot be split. In splitting
    /// mode (`outerSubdivide`) straddling triangles are cut, which appends vertices to `vertices` and, when given,
    /// records to `clipDefs`; in inner mode they go to both children. `noise` is the jitter per axis for the retry
    /// after a non-convergent covariance.
    std::vector<std::shared_ptr<OBBTreeNode>> ComputeChildren(std::vector<Vec3>& vertices, const std::string& id,
                                                              Vec3 noise, bool outerSubdivide,
                                                              std::vector<ClipVertexDef>* clipDefs) const;
    /// The split position along box-frame `axis` chosen by a binned surface-area heuristic.
    float BinnedSplitPosition(std::span<const Vec3> vertices, int axis, Quat invOrientation) const;
    /// Gives each triangle to every side it touches.
    TrianglePartition InnerSubdivide(std::span<const Vec3> vertices, int axis, Quat invOrientation,
                                     float splitPos) const;
    /// Cuts each straddling triangle by the plane, appending the cut points to `vertices`.
    TrianglePartition SplittingSubdivide(std::vector<Vec3>& vertices, int axis, Quat invOrientation, float splitPos,
                                         std::vector<ClipVertexDef>* clipDefs) const;

private:
    static void RequireInput(std::span<const Vec3> vertices, std::span<const std::uint32_t> triangles);
};

} // namespace Qorvex::OBBTree
