#pragma once

#include "engine/core/Random.h"
#include "sorbrin/decomp/Vec3d.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Qorvex::Decomp {

class DecompMesh;
using DecompMeshPtr = std::shared_ptr<DecompMesh>;

/// A triangle mesh in double precision. A triangle (p0, p1, p2) faces along (p1 - p0) × (p2 - p0); a closed mesh
/// wound outward has a positive signed volume. Triangles may reach one position through several indices.
///
/// One thread at a time: the hull cache is filled without a lock.
class DecompMesh {
public:
    /// How Normalize moved the mesh, for Recover.
    struct Frame {
        Vec3d center;
        double scale = 1;
    };

    std::vector<Vec3d> vertices;
    /// Three vertex indices per triangle.
    std::vector<std::uint32_t> triangles;
    /// minX, maxX, minY, maxY, minZ, maxZ; all 0 without vertices. Kept in step with `vertices` by this class.
    std::array<double, 6> bbox{};

    DecompMesh() = default;
    /// Takes both arrays and computes the box.
    DecompMesh(std::vector<Vec3d> vertices, std::vector<std::uint32_t> triangles);

    std::size_t TriangleCount() const { return triangles.size() / 3; }
    /// The box's least coordinate along `axis` (0, 1 or 2).
    double Min(int axis) const { return bbox[2 * std::size_t(axis)]; }
    /// The box's greatest coordinate along `axis` (0, 1 or 2).
    double Max(int axis) const { return bbox[2 * std::size_t(axis) + 1]; }
    /// The box side along `axis` (0, 1 or 2).
    double Extent(int axis) const { return Max(axis) - Min(axis); }

    /// Recomputes `bbox` from the vertices.
    void ComputeBBox();
    /// The signed volume: positive for a closed mesh wound outward.
    double ComputeVolume() const;
    /// The total area of the triangles.
    double ComputeArea() const;
    static double TriangleArea(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2);

    /// Moves and scales the vertices so that the longest box side runs from -1 to 1, centred on the origin.
    Frame Normalize();
    /// Undoes Normalize.
    void Recover(const Frame& frame);

    /// About `resolution` random surface points, weighted by area; every triangle gives at least one. A mesh without
    /// area gives its vertices. Draws exactly two numbers per point, so a seed gives the same points.
    std::vector<Vec3d> SamplePoints(int resolution, Engine::RandomGenerator& rng) const;

    /// The exact convex hull of the vertices, cached until the vertices change.
    const DecompMeshPtr& GetConvexHull();
    /// The hull of at most `maxVerts` vertices spread by farthest-point sampling; the exact hull when the mesh has no
    /// more vertices than that. Not cached.
    DecompMeshPtr GetApproxConvexHull(int maxVerts);
    /// Forgets the cached hull, after the vertices were moved.
    void InvalidateHull() { _cachedHull.reset(); }

private:
    DecompMeshPtr _cachedHull;
};

} // namespace Qorvex::Decomp
