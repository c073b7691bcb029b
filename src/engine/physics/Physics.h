#pragma once

#include "engine/physics/Collider.h"

#include <optional>

namespace Engine {

struct RayHit {
    Handle<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    /// For a mesh collider made of triangles; otherwise -1 and zero.
    int triangleIndex = -1;
    Vec2 textureCoord;

    SceneObject& Object() const { return collider->Object(); }
};

enum class Triggers { Report, Ignore };

/// Which colliders a query looks at.
struct QueryFilter {
    LayerMask layers = LayerMask::AllExcept(Layer::IgnoreRaycast);
    Triggers triggers = Triggers::Report;
};

} // namespace Engine

/// Questions to the colliders of the scene.
///
/// A cast ignores a collider that it starts inside, and the back faces of meshes. Distances may be Infinity. A cast
/// with no length, no direction or a value that is not a number hits nothing.
namespace Engine::Physics {

inline constexpr Vec3 Gravity{0, -9.81F, 0};
/// The gap within which two shapes count as touching.
inline constexpr float ContactOffset = 0.01F;

/// The nearest hit.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter = {});
/// The nearest hit on each collider, nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter = {});
std::optional<RayHit> SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter = {});

/// Whether any collider touches the sphere.
bool CheckSphere(Vec3 center, float radius, const QueryFilter& filter = {});
/// Whether any collider touches the capsule whose caps are centred on `a` and `b`.
bool CheckCapsule(Vec3 a, Vec3 b, float radius, const QueryFilter& filter = {});

/// Lets two colliders pass through each other, or not. It holds across disabling and enabling.
void IgnoreCollision(Collider& a, Collider& b, bool ignore);

/// Brings every collider up to date with its object's transform now. Queries and moves do this by themselves; calling
/// it only chooses the moment the work is done, such as right after many objects were placed.
void SyncTransforms();

} // namespace Engine::Physics
