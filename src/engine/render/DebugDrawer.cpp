/*
 * Turns debug shapes into two vertex and index lists, one of lines and one of filled triangles.
 * Cube and Sphere reduce to calls of Triangles when filled and of Line when wire, and both of
 * those end in Add, which applies the current matrix and colour. Clear must run between frames, or
 * shapes pile up on the earlier ones.
 */
#include "engine/render/DebugDrawer.h"

#include "engine/render/Mesh.h"

namespace Engine {

namespace {

constexpr int CircleSegments = 32;
/// Filled previews are see-through, so that what they describe stays visible.
constexpr float FilledAlpha = 0.35F;

} // namespace

// The matrix and colour are baked into the vertex here, so changing them later affects only shapes
// added afterwards. Returns the new vertex's index within that overlay.
std::uint32_t DebugDrawer::Add(Overlay& overlay, Vec3 position) {
    Color shade = color;
    if (&overlay == &_filled)
        shade.a *= FilledAlpha;
    overlay.vertices.push_back({TransformPoint(matrix, position), {}, shade.ToBytes()});
    return std::uint32_t(overlay.vertices.size() - 1);
}

void DebugDrawer::Line(Vec3 from, Vec3 to) {
    const std::uint32_t a = Add(_lines, from);
    const std::uint32_t b = Add(_lines, to);
    _lines.indices.insert(_lines.indices.end(), {a, b});
}

void DebugDrawer::Cube(Vec3 center, Vec3 size, Style style) {
    const MeshPtr& cube = Primitives::Cube();
    std::vector<Vec3> corners;
    corners.reserve(cube->positions.size());
    for (const Vec3& corner : cube->positions)
        corners.push_back(center + corner * size);
    if (style == Style::Filled) {
        Triangles(corners, cube->indices, style);
        return;
    }
    // The twelve edges, without the faces' diagonals.
    for (int axis = 0; axis < 3; ++axis)
        for (int corner = 0; corner < 4; ++corner) {
            // The two bits of corner pick the signs of x and y: corner 1 gives (0.5, -0.5), with
            // the edge running along z from -0.5 to 0.5.
            Vec3 from{corner & 1 ? 0.5F : -0.5F, corner & 2 ? 0.5F : -0.5F, -0.5F};
            Vec3 to = from;
            to.z = 0.5F;
            const auto arrange = [&](Vec3 v) {
                // Cycles the coordinates so that the z edge lies along x for axis 0 and y for axis
                // 1. For axis 0, corner 1 runs from (-0.5, 0.5, -0.5) to (0.5, 0.5, -0.5).
                return axis == 0 ? Vec3{v.z, v.x, v.y} : axis == 1 ? Vec3{v.y, v.z, v.x} : v;
            };
            Line(center + arrange(from) * size, center + arrange(to) * size);
        }
}

void DebugDrawer::Sphere(Vec3 center, float radius, Style style) {
    if (style == Style::Filled) {
        const MeshPtr& sphere = Primitives::Sphere();
        std::vector<Vec3> points;
        points.reserve(sphere->positions.size());
        // The shared sphere has a diameter of 1.
        for (const Vec3& point : sphere->positions)
            points.push_back(center + point * (2 * radius));
        Triangles(points, sphere->indices, style);
        return;
    }
    // Three circles, one around each axis, stand for the sphere.
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < CircleSegments; ++i) {
            const auto at = [&](int step) {
                const float angle = float(step) / CircleSegments * 2 * Pi;
                const Vec2 p{std::cos(angle) * radius, std::sin(angle) * radius};
                return center + (axis == 0 ? Vec3{0, p.x, p.y} : axis == 1 ? Vec3{p.x, 0, p.y} : Vec3{p.x, p.y, 0});
            };
            // The last step, 32, is a full turn and so closes the circle at step 0; each segment
            // spans 11.25 degrees.
            Line(at(i), at(i + 1));
        }
}

void DebugDrawer::Triangles(std::span<const Vec3> positions, std::span<const std::uint32_t> indices, Style style) {
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle that names a missing position is skipped whole, before anything of it is
        // added.
        if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= positions.size())
            continue;
        const Vec3 a = positions[indices[i]];
        const Vec3 b = positions[indices[i + 1]];
        const Vec3 c = positions[indices[i + 2]];
        if (style == Style::Wire) {
            Line(a, b);
            Line(b, c);
            Line(c, a);
        } else {
            // Triangles share no vertices, so the three just added are consecutive and the first
            // index gives the others.
            const std::uint32_t first = Add(_filled, a);
            Add(_filled, b);
            Add(_filled, c);
            _filled.indices.insert(_filled.indices.end(), {first, first + 1, first + 2});
        }
    }
}

void DebugDrawer::Clear() {
    _lines = {};
    _filled = {};
    matrix = Mat4{1};
    color = Colors::White;
}

} // namespace Engine
