/*
 * Builds the meshes that the tree tests share, as plain vertex and index lists with a name for
 * failure messages. Generators make single shapes, Placed() and Merged() return changed copies to
 * combine them, and PropertyMeshes() assembles the named list. The area functions give the tests a
 * measure of whether a surface is kept.
 */
#include "TestMeshes.h"

#include <cmath>

namespace Testing {

// Scales first, then rotates, then moves. The indices stay as they are, so a mirroring scale would
// turn the winding round.
TestMesh TestMesh::Placed(Vec3 offset, Quat rotation, Vec3 scale) const {
    TestMesh placed = *this;
    for (Vec3& v : placed.vertices)
        v = offset + rotation * (v * scale);
    return placed;
}

double TestMesh::Area() const {
    // Qualified, because the member's own name hides the free function here.
    return Testing::Area(vertices, triangles);
}

TestMesh TestMesh::Merged(const TestMesh& other) const {
    TestMesh merged = *this;
    // Taken before the other vertices are added. Merging two quads turns the second one's triangle
    // 0, 1, 2 into 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    merged.vertices.insert(merged.vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const std::uint32_t index : other.triangles)
        merged.triangles.push_back(base + index);
    merged.name += "+" + other.name;
    return merged;
}

// Differences and products are taken in double, which keeps small triangles far from the origin
// accurate. Leftover indices that make no full triangle are ignored, and an empty list gives 0.
double Area(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::dvec3 a{vertices[indices[i]]};
        const glm::dvec3 b{vertices[indices[i + 1]]};
        const glm::dvec3 c{vertices[indices[i + 2]]};
        area += glm::length(glm::cross(b - a, c - a)) / 2;
    }
    return area;
}

TestMesh BoxMesh(Vec3 size) {
    TestMesh mesh{"box", {}, {}};
    const Vec3 h = size * 0.5F;
    // Bits 0, 1 and 2 of the index choose the positive side of x, y and z: corner 5 is (+x, -y,
    // +z). The face table depends on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh.vertices.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Two triangles per face, each face as four corner indices in outward winding order for a left-handed frame.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        for (const int i : {f[0], f[1], f[2], f[0], f[2], f[3]})
            mesh.triangles.push_back(static_cast<std::uint32_t>(i));
    return mesh;
}

TestMesh GridMesh(int cells, float size) {
    TestMesh mesh{"grid", {}, {}};
    const float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh.vertices.emplace_back(-size / 2 + float(x) * step, 0, -size / 2 + float(z) * step);
    // Rows have one vertex more than cells, so with 12 cells at(1, 1) is 14. `cells` must be at
    // least 1.
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            for (const std::uint32_t i :
                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                mesh.triangles.push_back(i);
    return mesh;
}

TestMesh SphereMesh(float radius, int rings, int segments) {
    TestMesh mesh{"sphere", {}, {}};
    for (int r = 0; r <= rings; ++r) {
        const float polar = Engine::Pi * float(r) / float(rings);
        // The last column repeats the first at the full turn, and each pole is a whole row of
        // vertices in practically one place. Quads touching a pole therefore contain a triangle
        // with almost no area.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2 * Engine::Pi * float(s) / float(segments);
            mesh.vertices.emplace_back(radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                                       radius * std::sin(polar) * std::sin(azimuth));
        }
    }
    const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            for (const std::uint32_t i :
                 {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)})
                mesh.triangles.push_back(i);
    return mesh;
}

TestMesh StripMesh(Vec3 direction, int segments, float width) {
    TestMesh mesh{"strip", {}, {}};
    const Vec3 along = glm::normalize(direction);
    // For a nearly vertical strip the cross product with the y axis would be close to zero, so the
    // x axis is used instead.
    const Vec3 side = glm::normalize(glm::cross(along, std::abs(along.y) > 0.9F ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
    for (int i = 0; i <= segments; ++i) {
        // Uses the direction at full length, so that length is also the length of the strip.
        const Vec3 centre = direction * (float(i) / float(segments));
        mesh.vertices.push_back(centre - side * (width / 2));
        mesh.vertices.push_back(centre + side * (width / 2));
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        for (const std::uint32_t index : {a, a + 1, a + 3, a, a + 3, a + 2})
            mesh.triangles.push_back(index);
    }
    return mesh;
}

TestMesh DegenerateMesh(Vec3 start, int count) {
    TestMesh mesh{"degenerate", {}, {}};
    // All points lie on one line, so the triangles have length but neither area nor normal.
    for (int i = 0; i < count * 3; ++i)
        mesh.vertices.push_back(start + Vec3{0.1F, 0.05F, 0.02F} * float(i));
    for (int i = 0; i < count * 3; ++i)
        mesh.triangles.push_back(static_cast<std::uint32_t>(i));
    return mesh;
}

// A mesh added here has to meet the tests' needs: a first vertex that shows its distance from the
// origin, no repeated index triple, and enough triangles for more than four leaves at level 5.
std::vector<TestMesh> PropertyMeshes() {
    const Quat tilted = glm::angleAxis(0.7F, glm::normalize(Vec3{1, 2, 3}));
    std::vector<TestMesh> meshes;
    meshes.push_back(SphereMesh(1, 12, 16));
    meshes.push_back(StripMesh(Vec3{12, 0.5F, 0}, 48, 0.2F));
    meshes.back().name = "long";
    meshes.push_back(GridMesh(12, 4));
    meshes.back().name = "flat";
    // The sphere's centre is about 0.71 from the box's nearest edge, more than its radius of 0.6,
    // so the two parts do not touch.
    meshes.push_back(BoxMesh(Vec3{3, 1, 0.5F}).Merged(SphereMesh(0.6F, 8, 10).Placed({2, 1, 0})).Placed({}, tilted));
    meshes.back().name = "rotated";
    // The sphere comes first, so vertex 0 is its pole and the points on the line start at index
    // 63.
    meshes.push_back(SphereMesh(1, 6, 8).Merged(DegenerateMesh({-1, -1, -1}, 6)));
    meshes.back().name = "degenerate";
    meshes.push_back(SphereMesh(2, 10, 12).Placed({900, -400, 1200}, tilted));
    meshes.back().name = "far";
    return meshes;
}

} // namespace Testing
