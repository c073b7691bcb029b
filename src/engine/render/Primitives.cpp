/*
 * Builds the primitive meshes, each on its first request, and keeps it for the rest of the
 * program. Callers share one mesh, so a change made through the pointer shows wherever it is used.
 * The makers add vertices with their normals to a MeshBuilder and then join them by index; a
 * triangle's vertices must exist before it is added, because its winding is checked against their
 * normals.
 */
#include "engine/render/Mesh.h"

namespace Engine::Primitives {

namespace {

constexpr int SphereSegments = 32;
constexpr int SphereRings = 16;
constexpr int CylinderSegments = 32;
constexpr float Radius = 0.5F;

/// Grows a mesh vertex by vertex; triangles are turned to face along their vertices' normals.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { _mesh.name = std::move(name); }

    std::uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
        _mesh.positions.push_back(position);
        _mesh.normals.push_back(normal);
        _mesh.uvs.push_back(uv);
        return std::uint32_t(_mesh.positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const std::vector<Vec3>& p = _mesh.positions;
        const Vec3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
        const Vec3 wanted = _mesh.normals[a] + _mesh.normals[b] + _mesh.normals[c];
        // Triangles without area have no facing and are dropped, such as those at the sphere's
        // top, where a whole ring meets in one point.
        if (IsZero(facing))
            return;
        // Swapping two corners reverses the facing, so callers need not care about the order they
        // pass.
        if (glm::dot(facing, wanted) < 0)
            std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }

    /// Two triangles over four corners given counter-clockwise as seen in texture space.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the mesh out, so the builder is spent afterwards.
    MeshPtr Finish() { return std::make_shared<Mesh>(std::move(_mesh)); }

private:
    Mesh _mesh;
};

/// A flat face through `center` that faces `normal`; `up` is the texture's upward direction on it.
void Face(MeshBuilder& builder, Vec3 center, Vec3 normal, Vec3 up, Vec2 halfSize) {
    // Seen from the front, with `up` upward, this points to the right.
    const Vec3 right = glm::cross(normal, up);
    const Vec3 u = right * halfSize.x;
    const Vec3 v = up * halfSize.y;
    // These corners run against the normal, as (normal x up) x up = -normal, and Triangle turns
    // both halves round. The four Vertex calls may run in any order; only the indices they return
    // tell which corner is which.
    builder.Quad(builder.Vertex(center - u - v, normal, {0, 0}), builder.Vertex(center + u - v, normal, {1, 0}),
                 builder.Vertex(center + u + v, normal, {1, 1}), builder.Vertex(center - u + v, normal, {0, 1}));
}

MeshPtr MakeCube() {
    MeshBuilder builder("Cube");
    const Vec2 half{0.5F, 0.5F};
    // Each face gets four vertices of its own, 24 in all, so normals are not shared across the
    // edges.
    for (const Vec3& normal : {Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward})
        Face(builder, normal * 0.5F, normal, Axis::Up, half);
    // Top and bottom need another upward direction: with Axis::Up, parallel to their normal, the
    // cross product in Face would be zero.
    Face(builder, Axis::Up * 0.5F, Axis::Up, Axis::Forward, half);
    Face(builder, Axis::Down * 0.5F, Axis::Down, -Axis::Forward, half);
    return builder.Finish();
}

Vec3 AroundY(float turns) {
    const float angle = turns * 2 * Pi;
    // Zero turns points along +Z, a quarter turn along +X.
    return {std::sin(angle), 0, std::cos(angle)};
}

MeshPtr MakeSphere() {
    MeshBuilder builder("Sphere");
    // One column more than segments: the seam needs its texture coordinate twice, at 0 and at 1.
    const std::uint32_t columns = SphereSegments + 1;
    for (int ring = 0; ring <= SphereRings; ++ring) {
        const float v = float(ring) / SphereRings;
        // The angle from +Y: v = 0 is the bottom pole, v = 0.5 the equator and v = 1 the top.
        const float polar = (1 - v) * Pi;
        for (int segment = 0; segment <= SphereSegments; ++segment) {
            const float u = float(segment) / SphereSegments;
            const Vec3 normal = AroundY(u) * std::sin(polar) + Axis::Up * std::cos(polar);
            builder.Vertex(normal * Radius, normal, {u, v});
        }
    }
    for (std::uint32_t ring = 0; ring < SphereRings; ++ring)
        for (std::uint32_t segment = 0; segment < SphereSegments; ++segment) {
            // Adding columns moves one ring up at the same segment. With 33 columns, ring 1 and
            // segment 0 give the corners 33, 34, 67 and 66.
            const std::uint32_t a = ring * columns + segment;
            builder.Quad(a, a + 1, a + 1 + columns, a + columns);
        }
    return builder.Finish();
}

void Cap(MeshBuilder& builder, float y, Vec3 normal) {
    // The caps have their own rim vertices with a flat normal; sharing the side's would shade the
    // edge as if it were round.
    const std::uint32_t center = builder.Vertex({0, y, 0}, normal, {0.5F, 0.5F});
    std::uint32_t previous = 0;
    for (int segment = 0; segment <= CylinderSegments; ++segment) {
        const Vec3 around = AroundY(float(segment) / CylinderSegments);
        // The rim maps to a circle of radius 0.5 about the texture's middle, so segment 0, at +Z,
        // gets (0.5, 1).
        const std::uint32_t vertex =
            builder.Vertex(around * Radius + Vec3{0, y, 0}, normal, Vec2{0.5F} + Vec2{around.x, around.z} * 0.5F);
        // The first rim vertex has no predecessor and only fills `previous`.
        if (segment > 0)
            builder.Triangle(center, previous, vertex);
        previous = vertex;
    }
}

MeshPtr MakeCylinder() {
    MeshBuilder builder("Cylinder");
    constexpr float HalfHeight = 1;
    for (int segment = 0; segment <= CylinderSegments; ++segment) {
        const float u = float(segment) / CylinderSegments;
        const Vec3 around = AroundY(u);
        builder.Vertex(around * Radius - Vec3{0, HalfHeight, 0}, around, {u, 0});
        builder.Vertex(around * Radius + Vec3{0, HalfHeight, 0}, around, {u, 1});
    }
    for (std::uint32_t segment = 0; segment < CylinderSegments; ++segment) {
        // Bottom vertices have even indices and top ones odd: segment 3 joins 6, 8, 9 and 7. This
        // counts from 0, so the side has to be added before the caps.
        const std::uint32_t a = segment * 2;
        builder.Quad(a, a + 2, a + 3, a + 1);
    }
    Cap(builder, HalfHeight, Axis::Up);
    Cap(builder, -HalfHeight, Axis::Down);
    return builder.Finish();
}

MeshPtr MakeQuad() {
    MeshBuilder builder("Quad");
    Face(builder, {}, Axis::Forward, Axis::Up, {0.5F, 0.5F});
    return builder.Finish();
}

} // namespace

const MeshPtr& Cube() {
    // A local static is initialised once, even when several threads ask at the same time.
    static const MeshPtr mesh = MakeCube();
    return mesh;
}

const MeshPtr& Sphere() {
    static const MeshPtr mesh = MakeSphere();
    return mesh;
}

const MeshPtr& Cylinder() {
    static const MeshPtr mesh = MakeCylinder();
    return mesh;
}

const MeshPtr& Quad() {
    static const MeshPtr mesh = MakeQuad();
    return mesh;
}

} // namespace Engine::Primitives
