#include "sorbrin/decomp/ConvexHull3D.h"

#include "sorbrin/decomp/HullBuilder.h"
#include "sorbrin/decomp/ProfileScope.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Qorvex::Decomp {

void ConvexHull3D::Compute(std::span<const Vec3d> points, std::vector<Vec3d>& hullVerts,
                           std::vector<std::uint32_t>& hullTris) {
    const ProfileScope scope("ConvexHull3D.Compute");
    thread_local HullBuilder builder;
    builder.Build(points, hullVerts, hullTris);
}

DecompMeshPtr ConvexHull3D::ComputeHull(const DecompMesh& mesh) {
    return ComputeHull(mesh.vertices);
}

DecompMeshPtr ConvexHull3D::ComputeHull(std::span<const Vec3d> points) {
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    Compute(points, vertices, triangles);
    return std::make_shared<DecompMesh>(std::move(vertices), std::move(triangles));
}

std::array<std::size_t, 6> ConvexHull3D::ExtremePoints(std::span<const Vec3d> points) {
    std::array<std::size_t, 6> extremes{};
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            if (points[i][axis] < points[extremes[2 * axis]][axis])
                extremes[2 * axis] = i;
            if (points[i][axis] > points[extremes[2 * axis + 1]][axis])
                extremes[2 * axis + 1] = i;
        }
    }
    return extremes;
}

bool ConvexHull3D::IsClosedConvex(const DecompMesh& mesh, double tolerance) {
    std::unordered_map<std::uint64_t, int> edges;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t a = mesh.triangles[t + k], b = mesh.triangles[t + (k + 1) % 3];
            edges[(a << 32) | b] += 1;
        }
    }
    for (const auto& [key, count] : edges)
        if (count != 1 || !edges.contains((key << 32) | (key >> 32)))
            return false;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vec3d& p0 = mesh.vertices[mesh.triangles[t]];
        const Vec3d n =
            Vec3d::Cross(mesh.vertices[mesh.triangles[t + 1]] - p0, mesh.vertices[mesh.triangles[t + 2]] - p0)
                .Normalized();
        for (const Vec3d& v : mesh.vertices)
            if (Vec3d::Dot(n, v - p0) > tolerance)
                return false;
    }
    return !edges.empty();
}

} // namespace Qorvex::Decomp
