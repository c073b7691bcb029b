#pragma once

#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <vector>

// The physics folder's own view of collider shapes, and its bridge to the collision library. Nothing outside
// src/engine/physics includes this.
namespace Engine {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform{ToBullet(rotation), ToBullet(position)};
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

/// A mesh's triangles copied for the collision library, with the tree that speeds up queries on them.
struct MeshShapeData {
    std::vector<Vec3> positions;
    std::vector<int> indices;
    /// Empty, or one for each position.
    std::vector<Vec2> uvs;
    Bounds bounds;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    /// Only for the Triangles form.
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    /// Null for a mesh with no whole triangle.
    static std::shared_ptr<const MeshShapeData> Build(const Mesh& mesh, MeshCollider::Form form);

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// A collider's shape as it stands in the world now: its centre, its turn and its scaled measures.
struct WorldShape {
    enum class Kind { Box, Sphere, Capsule, Triangles, Convex };

    Kind kind = Kind::Sphere;
    Vec3 position;
    Quat rotation;
    /// Box: half of each side. Meshes: the object's scale.
    Vec3 size;
    /// Sphere and capsule.
    float radius = 0;
    /// Capsule: half the length of the straight part between the caps' centres.
    float halfSegment = 0;
    /// Capsule: 0 for X, 1 for Y and 2 for Z.
    int axis = 1;
    const MeshShapeData* mesh = nullptr;

    /// True when the library's shape must be built again to match `other`.
    bool MeasuresDiffer(const WorldShape& other) const;
    /// Corner `corner` (0, 1 or 2) of triangle `triangle` of a mesh, in the world.
    Vec3 MeshCorner(std::size_t triangle, int corner) const;
    /// The ends of a capsule's straight part.
    std::pair<Vec3, Vec3> Segment() const;
};

/// Null when the collider has nothing to collide with, such as a mesh collider without a mesh.
std::optional<WorldShape> DescribeShape(const Collider& collider);

/// The collision library's shape for `shape`, about its own centre: the collision object places it at `shape.position`
/// turned by `shape.rotation`.
std::unique_ptr<btCollisionShape> MakeBulletShape(const WorldShape& shape);

/// How far `point` lies outside the shape, negative inside. `bulletShape` is the one made for it, needed for hulls.
/// Triangle meshes have no inside and give Infinity.
float SignedDistance(const WorldShape& shape, const btCollisionShape& bulletShape, Vec3 point);

Bounds ShapeBounds(const WorldShape& shape);
void AppendShapeTriangles(const WorldShape& shape, std::vector<Vec3>& corners);

/// The point of the segment from `a` to `b` nearest to `point`.
Vec3 ClosestOnSegment(Vec3 point, Vec3 a, Vec3 b);

/// The point of a triangle mesh's triangle, as weights of its three corners.
Vec3 Barycentric(Vec3 point, Vec3 a, Vec3 b, Vec3 c);

} // namespace Engine
