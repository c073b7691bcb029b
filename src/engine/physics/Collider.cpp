/*
 * Ties the life of a collider to the physics world: enabling adds its body, disabling removes it,
 * and a changed transform only queues it for the next sync. Bounds and triangles are worked out
 * afresh from the component, so they need no body. The concrete shapes mostly just hold their
 * measures.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    // The world may already be gone when the last colliders are destroyed.
    if (_body && PhysicsWorld::Exists())
        PhysicsWorld::Get().Remove(*this);
}

Bounds Collider::WorldBounds() const {
    const std::optional<WorldShape> shape = DescribeShape(*this);
    return shape ? ShapeBounds(*shape) : Bounds{};
}

void Collider::AppendTriangles(std::vector<Vec3>& corners) const {
    if (const std::optional<WorldShape> shape = DescribeShape(*this))
        AppendShapeTriangles(*shape, corners);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

// Ignored pairs are dropped here and not in OnDisable, so that they outlast a disabling.
void Collider::OnDestroy() {
    PhysicsWorld::Get().Forget(*this);
}

void Collider::OnTransformChanged() {
    if (_body)
        PhysicsWorld::Get().NoteMoved(*this);
}

void Collider::ReshapeBody() {
    if (IsActiveAndEnabled())
        PhysicsWorld::Get().Reshape(*this);
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : _size(size), _center(center) {}

Vec3 BoxCollider::Size() const {
    return _size;
}

Vec3 BoxCollider::Center() const {
    return _center;
}

SphereCollider::SphereCollider(float radius, Vec3 center) : _radius(radius), _center(center) {}

float SphereCollider::Radius() const {
    return _radius;
}

Vec3 SphereCollider::Center() const {
    return _center;
}

CapsuleCollider::CapsuleCollider(const Capsule& capsule, int axis) : _capsule(capsule), _axis(std::clamp(axis, 0, 2)) {}

const Capsule& CapsuleCollider::Shape() const {
    return _capsule;
}

int CapsuleCollider::Direction() const {
    return _axis;
}

MeshCollider::MeshCollider(MeshPtr mesh, Form form) : _form(form) {
    SetMesh(std::move(mesh));
}

const MeshPtr& MeshCollider::GetMesh() const {
    return _mesh;
}

bool MeshCollider::IsConvex() const {
    return _form == Form::Convex;
}

void MeshCollider::SetMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    // Must come before ReshapeBody, which reads the new data. A standing body holds its own
    // reference to the old triangles until then.
    _shapeData = _mesh ? MeshShapeData::Build(*_mesh, _form) : nullptr;
    ReshapeBody();
}

} // namespace Engine
