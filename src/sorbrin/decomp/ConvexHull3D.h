#pragma once

#include "sorbrin/decomp/DecompMesh.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Qorvex::Decomp {

/// The convex hull of a point set, grown one farthest point at a time with conflict lists.
///
/// Every hull it returns is closed, wound outward and convex within 1e-10 (the decomposition's normalised units).
/// Points that span no volume give a fan over the distinct points, which encloses nothing.
class ConvexHull3D {
public:
    /// The hull's vertices (used input points, each once, in order of first use) and three indices per face.
    static void Compute(std::span<const Vec3d> points, std::vector<Vec3d>& hullVerts,
                        std::vector<std::uint32_t>& hullTris);
    /// A new mesh of the hull of the mesh's vertices; its triangles are ignored.
    static DecompMeshPtr ComputeHull(const DecompMesh& mesh);
    /// A new mesh of the hull of the points.
    static DecompMeshPtr ComputeHull(std::span<const Vec3d> points);

    /// The indices of the points with the smallest and largest x, y and z, in that order; the lowest index wins ties.
    static std::array<std::size_t, 6> ExtremePoints(std::span<const Vec3d> points);
    /// Whether every edge of the mesh is used once in each direction and no vertex lies more than `tolerance` above
    /// the plane of any triangle: a closed convex surface.
    static bool IsClosedConvex(const DecompMesh& mesh, double tolerance);
};

} // namespace Qorvex::Decomp
