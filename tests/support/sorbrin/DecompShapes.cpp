/*
 * Generates triangle meshes, alters them and checks that they are closed. Torus and Knot only
 * supply a curve to TubeAround, which sweeps a ring along it and uses Reversed if the result came
 * out inside out. Split, Transformed and Reversed leave their input alone and return a new mesh.
 * IsClosed compares positions rather than indices, so it judges a mesh that went through Split
 * like the one it was made from.
 */
#include "DecompShapes.h"

#include "sorbrin/decomp/PositionKey.h"

#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

namespace DecompShapes {

using Qorvex::Decomp::GridPosition;

DecompMesh Box(Vec3d min, Vec3d max) {
    std::vector<Vec3d> v;
    v.reserve(8);
    // Each bit of i picks min or max on one axis: i = 5 is binary 101, giving max.x, min.y, max.z.
    // The triangle table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    std::vector<std::uint32_t> t{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return DecompMesh(std::move(v), std::move(t));
}

DecompMesh Cells(const std::vector<std::vector<std::string>>& layers, double cellSize) {
    // Anything outside the layers counts as empty, so cells at the border get their outer faces
    // and rows may differ in length.
    auto solid = [&](int x, int y, int z) {
        if (z < 0 || z >= int(layers.size()) || y < 0 || y >= int(layers[z].size()))
            return false;
        const std::string& row = layers[z][y];
        return x >= 0 && x < int(row.size()) && row[x] == '#';
    };
    std::map<std::tuple<int, int, int>, std::uint32_t> corners;
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    auto corner = [&](int x, int y, int z) {
        // Neighbouring faces share a vertex through its whole-number corner, before scaling, so no
        // rounding can separate them. Two cells that touch along an edge only would share both its
        // ends, and four faces would meet there.
        auto [it, added] = corners.try_emplace({x, y, z}, std::uint32_t(vertices.size()));
        if (added)
            vertices.push_back(Vec3d{double(x), double(y), double(z)} * cellSize);
        return it->second;
    };
    // For each of the six directions: the neighbour's offset and the face's corners, counter-clockwise from outside.
    const int faces[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    const int quads[6][4][3] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
    for (int z = 0; z < int(layers.size()); ++z)
        for (int y = 0; y < int(layers[z].size()); ++y)
            for (int x = 0; x < int(layers[z][y].size()); ++x) {
                if (!solid(x, y, z))
                    continue;
                for (int f = 0; f < 6; ++f) {
                    // A face between two solid cells is inside the shape and is left out. The
                    // single row "##" keeps 10 of its 12 faces, which makes 20 triangles on 12
                    // vertices.
                    if (solid(x + faces[f][0], y + faces[f][1], z + faces[f][2]))
                        continue;
                    std::uint32_t c[4];
                    for (int k = 0; k < 4; ++k)
                        c[k] = corner(x + quads[f][k][0], y + quads[f][k][1], z + quads[f][k][2]);
                    triangles.insert(triangles.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
                }
            }
    return DecompMesh(std::move(vertices), std::move(triangles));
}

// Places one ring of vertices per step along the curve and joins each ring to the next with quads
// of two triangles. The curve must repeat with period 1, because the last ring is joined to the
// first and the tangent at t = 0 also samples t = -0.0001.
DecompMesh TubeAround(const std::function<Vec3d(double)>& curve, double radius, int lengthSegments, int ringSegments) {
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < lengthSegments; ++i) {
        const double t = double(i) / lengthSegments;
        const Vec3d p = curve(t);
        const Vec3d tangent = (curve(t + 1e-4) - curve(t - 1e-4)).Normalized();
        // The ring's axes come from a fixed direction and not from the ring before, so no twist
        // builds up on the way round. Where the tangent runs almost along z this product nearly
        // vanishes and cannot be normalized, hence the switch to x.
        Vec3d side = Vec3d::Cross(tangent, {0, 0, 1});
        if (side.SqrMagnitude() < 1e-6)
            side = Vec3d::Cross(tangent, {1, 0, 0});
        side = side.Normalized();
        const Vec3d up = Vec3d::Cross(side, tangent);
        for (int j = 0; j < ringSegments; ++j) {
            const double a = 2 * std::numbers::pi * j / ringSegments;
            vertices.push_back(p + (side * std::cos(a) + up * std::sin(a)) * radius);
        }
    }
    // Both indices wrap, which closes the tube in both directions. With 128 rings of 16, at(127,
    // 15) is 127 * 16 + 15 = 2047, and at(128, 16) is 0 again.
    auto at = [&](int i, int j) { return std::uint32_t((i % lengthSegments) * ringSegments + (j % ringSegments)); };
    for (int i = 0; i < lengthSegments; ++i)
        for (int j = 0; j < ringSegments; ++j)
            triangles.insert(triangles.end(),
                             {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    DecompMesh mesh(std::move(vertices), std::move(triangles));
    // A negative signed volume means that the triangles face inward, so the winding is turned to
    // keep the result outward.
    return mesh.ComputeVolume() < 0 ? Reversed(mesh) : mesh;
}

DecompMesh Torus(int around, int across, double major, double minor) {
    return TubeAround(
        [&](double t) {
            // The centre line is a circle in the xy plane, so the hole runs along z. The default
            // 32 by 16 segments give 512 vertices and 1024 triangles.
            const double a = 2 * std::numbers::pi * t;
            return Vec3d{major * std::cos(a), major * std::sin(a), 0};
        },
        minor, around, across);
}

DecompMesh Knot(int lengthSegments, int ringSegments) {
    return TubeAround(
        [](double t) {
            const double a = 2 * std::numbers::pi * t;
            // The angles are whole multiples of a, so the curve meets itself at t = 1 as
            // TubeAround requires.
            return Vec3d{std::sin(a) + 2 * std::sin(2 * a), std::cos(a) - 2 * std::cos(2 * a), -std::sin(3 * a)};
        },
        0.45, lengthSegments, ringSegments);
}

DecompMesh Split(const DecompMesh& mesh) {
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t index : mesh.triangles) {
        // The new index is the number of vertices so far, so the indices simply count up: a Box
        // goes from 8 vertices to 36, still with 12 triangles.
        triangles.push_back(std::uint32_t(vertices.size()));
        vertices.push_back(mesh.vertices[index]);
    }
    return DecompMesh(std::move(vertices), std::move(triangles));
}

DecompMesh Transformed(const DecompMesh& mesh, Vec3d degrees, Vec3d offset) {
    const double rx = degrees.x * std::numbers::pi / 180, ry = degrees.y * std::numbers::pi / 180,
                 rz = degrees.z * std::numbers::pi / 180;
    std::vector<Vec3d> vertices;
    for (Vec3d p : mesh.vertices) {
        // Each step builds a whole new point from the old one before assigning it, and the order
        // of the three steps matters. With degrees {90, 0, 0} the point (0, 1, 0) becomes (0, 0,
        // 1).
        p = {p.x, p.y * std::cos(rx) - p.z * std::sin(rx), p.y * std::sin(rx) + p.z * std::cos(rx)};
        p = {p.x * std::cos(ry) + p.z * std::sin(ry), p.y, -p.x * std::sin(ry) + p.z * std::cos(ry)};
        p = {p.x * std::cos(rz) - p.y * std::sin(rz), p.x * std::sin(rz) + p.y * std::cos(rz), p.z};
        vertices.push_back(p + offset);
    }
    return DecompMesh(std::move(vertices), mesh.triangles);
}

DecompMesh Reversed(const DecompMesh& mesh) {
    std::vector<std::uint32_t> triangles = mesh.triangles;
    // Swapping two corners turns a triangle over and keeps its first corner: 0, 2, 1 becomes 0, 1,
    // 2.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        std::swap(triangles[t + 1], triangles[t + 2]);
    return DecompMesh(mesh.vertices, std::move(triangles));
}

bool IsClosed(const DecompMesh& mesh) {
    std::unordered_map<GridPosition, std::uint64_t> ids;
    std::vector<std::uint64_t> id(mesh.vertices.size());
    // Vertices whose positions give the same key get the same id, numbered from 0 in order of
    // first appearance.
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        id[v] = ids.try_emplace(GridPosition::Of(mesh.vertices[v], 1e7), ids.size()).first->second;
    // Counts each undirected edge, adding 1 when it is walked from the smaller id to the larger
    // and taking 1 away otherwise. An edge used as 3 to 5 and as 5 to 3 ends at 0. The smaller id
    // fills the upper 32 bits of the key, so ids have to fit in 32 bits. An edge whose ends share
    // an id is skipped.
    std::unordered_map<std::uint64_t, long> net;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t a = id[mesh.triangles[t + k]], b = id[mesh.triangles[t + (k + 1) % 3]];
            if (a != b)
                net[std::min(a, b) << 32 | std::max(a, b)] += a < b ? 1 : -1;
        }
    for (const auto& [edge, count] : net)
        if (count != 0)
            return false;
    // A mesh without a single real edge, such as an empty one, does not count as closed.
    return !net.empty();
}

} // namespace DecompShapes
