/*
 * Adapts the incremental hull builder to the decomposition's vertex and mesh types, and adds two
 * checks that work without it. The mesh overload hands its vertices to the point overload, which
 * has Compute fill two arrays and moves them into a new mesh. The extreme point scan and the
 * closed convex test only read their input and keep nothing between calls.
 */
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
    // Each thread keeps its own builder from call to call, so hulls can be computed side by side
    // without sharing its working state.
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
    // An empty span returns these zeros too, although index 0 then names no point, so a caller
    // must rule that out first.
    std::array<std::size_t, 6> extremes{};
    if (points.empty())
        return extremes;
    // The extreme values are kept beside their indices, so that the loop compares with registers.
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY, minZ = points[0].z, maxZ = minZ;
    const auto track = [](double value, double& low, double& high, std::size_t& lowAt, std::size_t& highAt,
                          std::size_t i) {
        if (value < low) {
            low = value;
            lowAt = i;
        }
        if (value > high) {
            high = value;
            highAt = i;
        }
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        track(points[i].x, minX, maxX, extremes[0], extremes[1], i);
        track(points[i].y, minY, maxY, extremes[2], extremes[3], i);
        track(points[i].z, minZ, maxZ, extremes[4], extremes[5], i);
    }
    return extremes;
}

bool ConvexHull3D::IsClosedConvex(const DecompMesh& mesh, double tolerance) {
    std::unordered_map<std::uint64_t, int> edges;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t a = mesh.triangles[t + k], b = mesh.triangles[t + (k + 1) % 3];
            // The key holds the start vertex in its upper half, so 2 to 5 and 5 to 2 are counted
            // apart. Swapping the halves in the check below gives the opposite edge.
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
    // A mesh without triangles passes both loops untested and is rejected here.
    return !edges.empty();
}

} // namespace Qorvex::Decomp
