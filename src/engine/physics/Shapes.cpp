/*
 * Turns colliders into plain world-space descriptions and answers geometric questions about them.
 * A description starts in DescribeShape, which picks the kind from the collider's class and
 * applies the object's transform; the other functions switch on that kind to build the library's
 * shape, measure a distance, find bounds or list triangles. Mesh colliders also need data prepared
 * beforehand by MeshShapeData::Build, which descriptions point to without owning, so that data
 * must outlive them. SignedDistance on a hull further needs the shape that MakeBulletShape built
 * from the same description.
 */
#include "engine/physics/Shapes.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

namespace Engine {
namespace {

/// Hulls grow by their margin, so theirs is kept thin; boxes keep the library's default, which rounds only their edges.
constexpr float HullMargin = 0.002F;
/// Below this a measure counts as flat, and is held at it so that the library's shapes stay well formed.
constexpr float SmallestMeasure = 1e-3F;
/// How finely round shapes are cut into triangles for AppendTriangles.
constexpr int RoundSegments = 12;
// Keep this even, so that one ring falls on the equator (ring 4 of 0 to 8). With an odd count no
// ring would have the full radius, and a capsule's straight sides would be drawn too thin.
constexpr int RoundRings = 8;

// The largest component with its sign, not by magnitude: (-0.5, -1, -1) gives -0.5, which
// SignedDistance relies on inside a box.
float Largest(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

// The height includes both caps and scales along the axis, while the radius takes the larger scale
// of the other two directions. With axis 1, scale (1, 3, 2), height 2 and radius 0.5, the height
// becomes 6, the radius 1 and the half segment 3 - 1 = 2. A capsule shorter than its two caps gets
// a half segment of 0, which makes it a sphere. `upright` leaves out the object's rotation, so
// turning the object does not tilt the shape.
WorldShape DescribeCapsule(const SceneObject& object, const Capsule& capsule, int axis, bool upright) {
    const Vec3 scale = glm::abs(object.WorldScale());
    Vec3 across = scale;
    // Zeroed so that stretching the capsule along its own axis cannot widen it.
    across[axis] = 0;
    const float height = std::abs(capsule.height) * scale[axis];
    const float radius = std::abs(capsule.radius) * Largest(across);
    return {.kind = WorldShape::Kind::Capsule,
            .position = object.PointToWorld(capsule.center),
            .rotation = upright ? Quat{} : object.Rotation(),
            .radius = radius,
            .halfSegment = std::max(0.0F, height * 0.5F - radius),
            .axis = axis};
}

/// Turns the local frame of a capsule, in which its axis is Y, to its real axis.
Quat AxisTurn(int axis) {
    return axis == 0 ? FromToRotation(Axis::Up, Axis::Right)
                     : (axis == 2 ? FromToRotation(Axis::Up, Axis::Forward) : Quat{});
}

/// Appends a triangle that faces away from `inside`.
void AddOutward(std::vector<Vec3>& corners, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // The normal by winding is compared with the direction from `inside` to the triangle's middle,
    // and b and c are swapped when the two disagree. With `inside` at the origin, (0,0,1),
    // (0,1,1), (1,0,1) has the normal (0,0,-1), so it is stored as a, c, b. Callers may therefore
    // pass corners in either winding.
    const bool facesIn = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0F - inside) < 0;
    corners.insert(corners.end(), {a, facesIn ? c : b, facesIn ? b : c});
}

void AppendBox(const WorldShape& shape, std::vector<Vec3>& corners) {
    // Each face as two triangles over four of the eight corners, by the corner's bit pattern (x, y, z).
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::array<Vec3, 8> points;
    for (int i = 0; i < 8; ++i) {
        // Bit 4 picks the side in x, bit 2 in y and bit 1 in z, so corner 5 is (1, -1, 1). `size`
        // already holds half sides, so it is not halved again.
        const Vec3 sign{i & 4 ? 1 : -1, i & 2 ? 1 : -1, i & 1 ? 1 : -1};
        points[i] = shape.position + shape.rotation * (sign * shape.size);
    }
    // The four corners of a face are listed in order around its edge, so cutting from the first to
    // the third gives two triangles that do not overlap. Their winding in the table does not
    // matter, as AddOutward settles it.
    for (const auto& face : Faces) {
        AddOutward(corners, points[face[0]], points[face[1]], points[face[2]], shape.position);
        AddOutward(corners, points[face[0]], points[face[2]], points[face[3]], shape.position);
    }
}

/// A sphere, or a capsule: its two halves are drawn apart by the straight part.
void AppendRound(const WorldShape& shape, std::vector<Vec3>& corners) {
    const Quat turn = shape.rotation * AxisTurn(shape.axis);
    // The equator is doubled for a capsule: once for each half, with the straight part between the copies.
    std::vector<std::pair<float, float>> latitudesAndLifts;
    // Latitudes run from -90 to 90 degrees in steps of 22.5. The lower half is shifted down and
    // the upper half up, which gives 9 rings for a sphere and 10 for a capsule. A sphere's equator
    // is not doubled, since a band between two equal rings would have no area.
    for (int ring = 0; ring <= RoundRings; ++ring) {
        const float latitude = Pi * (float(ring) / RoundRings - 0.5F);
        if (2 * ring <= RoundRings)
            latitudesAndLifts.emplace_back(latitude, -shape.halfSegment);
        if (2 * ring > RoundRings || (2 * ring == RoundRings && shape.halfSegment > 0))
            latitudesAndLifts.emplace_back(latitude, shape.halfSegment);
    }
    std::vector<std::vector<Vec3>> rings;
    for (const auto& [latitude, lift] : latitudesAndLifts) {
        std::vector<Vec3>& points = rings.emplace_back();
        for (int segment = 0; segment < RoundSegments; ++segment) {
            const float longitude = 2 * Pi * float(segment) / RoundSegments;
            const Vec3 local{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                             std::cos(latitude) * std::sin(longitude)};
            // The lift is added after scaling by the radius, because halfSegment is already a
            // world length, and before the turn, because it runs along the local Y.
            points.push_back(shape.position + turn * (local * shape.radius + Vec3{0, lift, 0}));
        }
    }
    const auto [bottom, top] = shape.Segment();
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring)
        for (int segment = 0; segment < RoundSegments; ++segment) {
            // Wraps round, so the last segment joins the first and the surface closes.
            const int next = (segment + 1) % RoundSegments;
            const Vec3 a = rings[ring][segment], b = rings[ring][next];
            const Vec3 c = rings[ring + 1][next], d = rings[ring + 1][segment];
            // The nearest point of the core segment serves as the inside point, so outward is
            // judged straight away from the axis or the cap's centre. For a sphere both ends are
            // its centre.
            const Vec3 inside = ClosestOnSegment((a + b + c + d) * 0.25F, bottom, top);
            // The poles' rings shrink to a point, so one of each pair of triangles there has no area.
            if (ring != 0)
                AddOutward(corners, a, b, c, inside);
            if (ring + 2 != rings.size())
                AddOutward(corners, a, c, d, inside);
        }
}

// The corners are scaled, turned and moved first, so the hull comes out in world space and needs
// no further transform. Taking points[0] relies on Build, which gives no data for a mesh without
// positions.
void AppendHull(const WorldShape& shape, std::vector<Vec3>& corners) {
    std::vector<Vec3> points;
    for (const Vec3& local : shape.mesh->positions)
        points.push_back(shape.position + shape.rotation * (local * shape.size));
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vec3), int(points.size()), 0, 0);
    // The average of a convex hull's corners cannot lie outside it, which makes it a fit reference
    // for AddOutward.
    Vec3 inside{};
    for (int i = 0; i < hull.vertices.size(); ++i)
        inside += FromBullet(hull.vertices[i]) / float(hull.vertices.size());
    // Each face is cut as a fan from the source of its first edge. The walk starts at the second
    // edge and stops at the one that leads back to the origin, so a face with 5 corners gives 3
    // triangles.
    for (int face = 0; face < hull.faces.size(); ++face) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[face]];
        const Vec3 origin = FromBullet(hull.vertices[first->getSourceVertex()]);
        for (const auto* edge = first->getNextEdgeOfFace(); edge->getTargetVertex() != first->getSourceVertex();
             edge = edge->getNextEdgeOfFace())
            AddOutward(corners, origin, FromBullet(hull.vertices[edge->getSourceVertex()]),
                       FromBullet(hull.vertices[edge->getTargetVertex()]), inside);
    }
}

} // namespace

/// DescribeShape, before the check that every measure is a number.
static std::optional<WorldShape> DescribeAnyShape(const Collider& collider);

Vec3 ClosestOnSegment(Vec3 point, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    // This is the squared length, which the division below needs: the dot product carries one
    // factor of the length and the step along `ab` another. For a = (0,0,0), b = (4,0,0) and the
    // point (1,3,0) the share is 4 / 16, giving (1,0,0). When both ends coincide the result is
    // `a`, which avoids dividing by zero.
    const float length = glm::dot(ab, ab);
    return length > 0 ? a + ab * Clamp01(glm::dot(point - a, ab) / length) : a;
}

std::shared_ptr<const MeshShapeData> MeshShapeData::Build(const Mesh& mesh, MeshCollider::Form form) {
    auto data = std::make_shared<MeshShapeData>();
    data->positions = mesh.positions;
    data->indices.assign(mesh.indices.begin(), mesh.indices.begin() + std::ptrdiff_t(mesh.TriangleCount() * 3));
    if (mesh.uvs.size() == mesh.positions.size())
        data->uvs = mesh.uvs;
    // Checked once here, because MeshCorner and the collision library look positions up by these
    // indices without a check of their own.
    for (const int index : data->indices)
        if (index < 0 || std::size_t(index) >= data->positions.size()) {
            Log::Error("Mesh '{}' refers to vertex {} of {}; its collider is left without a shape", mesh.name, index,
                       data->positions.size());
            return nullptr;
        }
    // A hull is made from positions alone, so only the Triangles form is refused for having no
    // triangles.
    if (data->positions.empty() || (form == MeshCollider::Form::Triangles && data->indices.empty()))
        return nullptr;
    for (const Vec3& position : data->positions)
        data->bounds.Encapsulate(position);
    if (form == MeshCollider::Form::Triangles) {
        // The library keeps pointers into `indices` and `positions` instead of copying them, and
        // the tree in turn refers to this array. Neither vector may be changed or resized from
        // here on.
        data->triangles = std::make_unique<btTriangleIndexVertexArray>(
            int(data->TriangleCount()), data->indices.data(), int(3 * sizeof(int)), int(data->positions.size()),
            &data->positions[0].x, int(sizeof(Vec3)));
        // The uncompressed tree builds in well under half the time, which counts for meshes baked while playing.
        data->tree = std::make_unique<btBvhTriangleMeshShape>(data->triangles.get(), false, true);
    }
    return data;
}

// Position and rotation are left out, since they belong to the collision object and a mere move
// needs no new shape. Meshes are compared by address. The exact comparison works because
// DescribeShape lets no NaN through, which would differ even from itself.
bool WorldShape::MeasuresDiffer(const WorldShape& other) const {
    return kind != other.kind || size != other.size || radius != other.radius || halfSegment != other.halfSegment ||
           axis != other.axis || mesh != other.mesh;
}

Vec3 WorldShape::MeshCorner(std::size_t triangle, int corner) const {
    return position + rotation * (mesh->positions[std::size_t(mesh->indices[triangle * 3 + corner])] * size);
}

std::pair<Vec3, Vec3> WorldShape::Segment() const {
    // The offset is laid along the local axis and then turned, so axis 0 with a half segment of 2
    // and no turn gives ends 2 to each side in x. With a half segment of 0 both ends are the
    // centre.
    Vec3 along{};
    along[axis] = halfSegment;
    const Vec3 offset = rotation * along;
    return {position - offset, position + offset};
}

std::optional<WorldShape> DescribeShape(const Collider& collider) {
    std::optional<WorldShape> shape = DescribeAnyShape(collider);
    // A shape whose transform or size is not a number stands nowhere, and its box would say nothing true.
    if (shape && !(IsFinite(shape->position) &&
                   IsFinite(Vec4{shape->rotation.x, shape->rotation.y, shape->rotation.z, shape->rotation.w}) &&
                   IsFinite(shape->size) && std::isfinite(shape->radius) && std::isfinite(shape->halfSegment)))
        return std::nullopt;
    return shape;
}

std::optional<WorldShape> DescribeAnyShape(const Collider& collider) {
    const SceneObject& object = collider.Object();
    const Vec3 scale = glm::abs(object.WorldScale());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return WorldShape{.kind = WorldShape::Kind::Box,
                          .position = object.PointToWorld(box->Center()),
                          .rotation = object.Rotation(),
                          .size = glm::abs(box->Size()) * scale * 0.5F};
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return WorldShape{.kind = WorldShape::Kind::Sphere,
                          .position = object.PointToWorld(sphere->Center()),
                          .rotation = object.Rotation(),
                          .radius = std::abs(sphere->Radius()) * Largest(scale)};
    // The direction is clamped because it is used as an index into vectors. A character's capsule,
    // below, stands along Y whatever its object's rotation.
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
        return DescribeCapsule(object, capsule->Shape(), std::clamp(capsule->Direction(), 0, 2), false);
    if (const auto* character = dynamic_cast<const CharacterController*>(&collider))
        return DescribeCapsule(object, character->Shape(), 1, true);
    // A mesh collider whose data is missing falls through to the empty result. Mesh vertices are
    // relative to the object's origin, so the position is the object's own and the scale goes into
    // `size`.
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider); mesh && mesh->ShapeData())
        return WorldShape{.kind = mesh->IsConvex() ? WorldShape::Kind::Convex : WorldShape::Kind::Triangles,
                          .position = object.Position(),
                          .rotation = object.Rotation(),
                          .size = scale,
                          .mesh = mesh->ShapeData().get()};
    return std::nullopt;
}

// Measures are raised to SmallestMeasure only here; the description keeps the real ones, which the
// other functions use. A box scaled flat to 0 in y thus collides with a half height of 0.001.
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& shape) {
    const float radius = std::max(shape.radius, SmallestMeasure);
    switch (shape.kind) {
    case WorldShape::Kind::Box: return std::make_unique<btBoxShape>(ToBullet(glm::max(shape.size, SmallestMeasure)));
    case WorldShape::Kind::Sphere: return std::make_unique<btSphereShape>(radius);
    case WorldShape::Kind::Capsule:
        // Without a straight part a plain sphere is the same shape. The capsule constructors below
        // take the distance between the caps' centres, not the full height, hence twice the half
        // segment.
        if (shape.halfSegment <= 0)
            return std::make_unique<btSphereShape>(radius);
        if (shape.axis == 0)
            return std::make_unique<btCapsuleShapeX>(radius, 2 * shape.halfSegment);
        if (shape.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, 2 * shape.halfSegment);
        return std::make_unique<btCapsuleShape>(radius, 2 * shape.halfSegment);
    case WorldShape::Kind::Triangles:
        // The scaled shape only refers to the tree, which belongs to the mesh data and lets
        // colliders of different scale share it. The data must outlive the returned shape, and
        // must have been built in the Triangles form.
        return std::make_unique<btScaledBvhTriangleMeshShape>(shape.mesh->tree.get(),
                                                              ToBullet(glm::max(shape.size, SmallestMeasure)));
    case WorldShape::Kind::Convex: {
        auto hull = std::make_unique<btConvexHullShape>(&shape.mesh->positions[0].x, int(shape.mesh->positions.size()),
                                                        int(sizeof(Vec3)));
        hull->setLocalScaling(ToBullet(glm::max(shape.size, SmallestMeasure)));
        hull->setMargin(HullMargin);
        return hull;
    }
    }
    return nullptr;
}

float SignedDistance(const WorldShape& shape, const btCollisionShape& bulletShape, Vec3 point) {
    switch (shape.kind) {
    case WorldShape::Kind::Box: {
        // The point is brought into the box's frame and folded into one octant; each component of
        // `q` then tells how far it lies past that pair of faces. For half sides of 1, the point
        // (3,0,0) gives q = (2,-1,-1) and a distance of 2, while (0.5,0,0) gives (-0.5,-1,-1) and
        // -0.5, the way to the nearest face.
        const Vec3 q = glm::abs(glm::conjugate(shape.rotation) * (point - shape.position)) - shape.size;
        return glm::length(glm::max(q, 0.0F)) + std::min(Largest(q), 0.0F);
    }
    case WorldShape::Kind::Sphere: return glm::distance(point, shape.position) - shape.radius;
    case WorldShape::Kind::Capsule: {
        const auto [a, b] = shape.Segment();
        return glm::distance(point, ClosestOnSegment(point, a, b)) - shape.radius;
    }
    case WorldShape::Kind::Convex: {
        btGjkEpaSolver2::sResults results;
        // The cast is unchecked, so `bulletShape` must be the hull made for this description. Its
        // scale is already set in it, which is why only position and rotation are passed.
        return btGjkEpaSolver2::SignedDistance(ToBullet(point), 0, static_cast<const btConvexShape*>(&bulletShape),
                                               ToBullet(shape.position, shape.rotation), results);
    }
    case WorldShape::Kind::Triangles: return Infinity;
    }
    return Infinity;
}

Bounds ShapeBounds(const WorldShape& shape) {
    switch (shape.kind) {
    case WorldShape::Kind::Box:
        return Bounds::FromCenterSize({}, shape.size * 2.0F).Transformed(Compose(shape.position, shape.rotation));
    case WorldShape::Kind::Sphere: return {shape.position - shape.radius, shape.position + shape.radius};
    case WorldShape::Kind::Capsule: {
        const auto [a, b] = shape.Segment();
        // The box round both cap centres, grown by the radius. A capsule along x at the origin
        // with half segment 1 and radius 0.5 spans -1.5 to 1.5 in x and -0.5 to 0.5 in y and z.
        return {glm::min(a, b) - shape.radius, glm::max(a, b) + shape.radius};
    }
    case WorldShape::Kind::Triangles:
    case WorldShape::Kind::Convex:
        // Transforms the mesh's stored box, not its vertices, so the cost does not grow with the
        // mesh, but a turned mesh may get a looser box than it needs.
        return shape.mesh->bounds.Transformed(Compose(shape.position, shape.rotation, shape.size));
    }
    return {};
}

void AppendShapeTriangles(const WorldShape& shape, std::vector<Vec3>& corners) {
    switch (shape.kind) {
    case WorldShape::Kind::Box: AppendBox(shape, corners); break;
    case WorldShape::Kind::Sphere:
    case WorldShape::Kind::Capsule: AppendRound(shape, corners); break;
    case WorldShape::Kind::Triangles:
        // These triangles keep the mesh's own winding, unlike the other kinds, which AddOutward
        // turns to face out.
        for (std::size_t triangle = 0; triangle < shape.mesh->TriangleCount(); ++triangle)
            for (int corner = 0; corner < 3; ++corner)
                corners.push_back(shape.MeshCorner(triangle, corner));
        break;
    case WorldShape::Kind::Convex: AppendHull(shape, corners); break;
    }
}

Vec3 Barycentric(Vec3 point, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = point - a;
    const float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
    // The squared length of the cross product of the two edges, so it is zero for a triangle
    // without area; all the weight then goes to the first corner.
    const float denominator = d00 * d11 - d01 * d01;
    if (denominator == 0)
        return {1, 0, 0};
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and the point (0.25,0.5,0) this gives v = 0.25 and
    // w = 0.5, so the weights are (0.25, 0.25, 0.5). They add up to 1, but one turns negative when
    // the point lies outside the triangle.
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    return {1 - v - w, v, w};
}

} // namespace Engine
