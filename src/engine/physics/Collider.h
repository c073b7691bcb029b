#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

struct ColliderBody;
struct MeshShapeData;

/// Base of the shapes that queries and characters meet. A collider counts while it is active and enabled, follows its
/// object's transform, scale included, and is on its object's layer. Queries always see the latest transforms.
class Collider : public Component {
public:
    /// A trigger blocks nothing, and reports what it touches to the TriggerListeners on its object.
    bool isTrigger = false;
    /// False for a collider that answers queries and triggers but that characters and loose bodies pass through.
    bool blocksMovement = true;

    /// Also before the collider's creation hook, and while it is disabled.
    Bounds WorldBounds() const;
    /// Appends the surface as triangles in the world, three corners each; round shapes are approximated.
    void AppendTriangles(std::vector<Vec3>& corners) const;

    ~Collider() override;

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override;

    /// Has the world build the shape again, after a change of size.
    void ReshapeBody();

private:
    friend class PhysicsWorld;

    /// Present while the collider counts.
    std::unique_ptr<ColliderBody> _body;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3{1}, Vec3 center = {});

    Vec3 Size() const;
    Vec3 Center() const;

private:
    Vec3 _size;
    Vec3 _center;
};

/// Scales by the largest of its object's three scales.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5F, Vec3 center = {});

    float Radius() const;
    Vec3 Center() const;

private:
    float _radius;
    Vec3 _center;
};

/// The size of a capsule. `height` includes both caps; below twice the radius the capsule is a sphere of that radius.
struct Capsule {
    float height = 2;
    float radius = 0.5F;
    Vec3 center;

    bool operator==(const Capsule&) const = default;
};

/// Its height scales along its axis, its radius by the larger of the other two scales.
class CapsuleCollider final : public Collider {
public:
    /// `axis` is 0 for X, 1 for Y and 2 for Z.
    explicit CapsuleCollider(const Capsule& capsule = {}, int axis = 1);

    const Capsule& Shape() const;
    int Direction() const;

private:
    Capsule _capsule;
    int _axis;
};

/// A mesh's triangles, or the convex hull of its vertices.
class MeshCollider final : public Collider {
public:
    enum class Form { Triangles, Convex };

    explicit MeshCollider(MeshPtr mesh = nullptr, Form form = Form::Triangles);

    const MeshPtr& GetMesh() const;
    bool IsConvex() const;
    /// Takes the mesh's shape as it is now; call it again when the mesh has changed.
    void SetMesh(MeshPtr mesh);

    /// The triangles as the collision library holds them; null without a usable mesh.
    const std::shared_ptr<const MeshShapeData>& ShapeData() const { return _shapeData; }

private:
    MeshPtr _mesh;
    Form _form;
    std::shared_ptr<const MeshShapeData> _shapeData;
};

/// Inherit beside Component, on the object of a trigger collider. Contacts are reported after the frame's updates, for
/// the colliders that are not triggers themselves and are on other objects.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) = 0;
    /// Not called for a collider that was destroyed or switched off while inside.
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

} // namespace Engine
