#pragma once

#include "sorbrin/decomp/DecompMesh.h"

#include <functional>
#include <string>
#include <vector>

namespace Qorvex::Decomp {

/// Rebuilds an open or non-manifold mesh as the closed outer surface of its voxels: the cells a triangle touches are
/// solid, empty space is flooded from the grid's border, a quad is laid between each solid cell and the outside, and
/// every new vertex is then moved onto the closest point of the input. Cavities and gaps narrower than a cell close.
class MeshRepair {
public:
    /// Receives a message and a fraction from 0 to 1.
    using Progress = std::function<void(const std::string&, float)>;

    enum Cell : std::uint8_t { EMPTY = 0, OCCUPIED = 1, EXTERIOR = 2 };

    /// The repaired mesh, or `input` itself when its voxels give no surface. `resolution` is clamped to [4, 200].
    static DecompMeshPtr Repair(const DecompMeshPtr& input, int resolution, const Progress& onProgress = {});

    /// The grid: n cells per axis from `min`, each `cell` in size.
    struct Grid {
        int n = 0;
        Vec3d min;
        Vec3d cell;
        std::vector<std::uint8_t> cells;

        std::size_t Index(int i, int j, int k) const { return (std::size_t(i) * n + j) * n + k; }
    };

    /// Marks every cell a triangle touches.
    static void Voxelize(const DecompMesh& mesh, Grid& grid);
    /// Whether the triangle touches the box, touching included.
    static bool TriangleBoxIntersect(const Vec3d& v0, const Vec3d& v1, const Vec3d& v2, const Vec3d& boxMin,
                                     const Vec3d& boxMax);
    /// Marks the empty cells reachable from the grid's faces.
    static void FloodFillExterior(Grid& grid);
    /// The quads between solid cells and the outside, wound outward.
    static DecompMesh ExtractSurface(const Grid& grid);
    /// Moves each vertex of `extracted` onto the closest point of `reference`'s triangles.
    static void ProjectVertices(DecompMesh& extracted, const DecompMesh& reference);
    /// The point of triangle abc closest to p.
    static Vec3d ClosestPointOnTriangle(const Vec3d& p, const Vec3d& a, const Vec3d& b, const Vec3d& c);
};

} // namespace Qorvex::Decomp
