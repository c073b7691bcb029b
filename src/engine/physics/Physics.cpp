/*
 * Answers queries by turning each into a path or a probe shape, with a callback that picks the
 * colliders, and handing it to the Casting functions. Raycast, RaycastAll and a SphereCast of
 * radius zero all go through Rays; the two checks share Touches. Ignoring and syncing are passed
 * straight on to PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Casts.h"

namespace Engine::Physics {
namespace {

using namespace Casting;

bool Passes(const Collider& collider, const QueryFilter& filter) {
    return filter.layers.Contains(collider.Object().GetLayer()) &&
           !(collider.isTrigger && filter.triggers == Triggers::Ignore);
}

/// A cast leaves out what it starts inside. Triangle meshes have no inside: their back faces are left out instead.
Accepts StartingOutside(const QueryFilter& filter, Vec3 from, float radius) {
    // Holds the filter by reference, so the callback must not outlive the query that made it.
    return [&filter, from, radius](const Collider& collider) {
        if (!Passes(collider, filter))
            return false;
        const ColliderBody* body = PhysicsWorld::BodyOf(collider);
        // For a sphere of radius 0.5 whose centre starts 0.3 from a surface, 0.3 > 0.5 fails and
        // the collider is left out. A ray passes radius 0, so starting exactly on a surface leaves
        // it out too.
        return body && SignedDistance(body->placed, *body->shape, from) > radius;
    };
}

std::vector<RayHit> ToRayHits(const std::vector<CastHit>& hits) {
    std::vector<RayHit> results;
    results.reserve(hits.size());
    for (const CastHit& hit : hits)
        results.push_back(ToRayHit(hit));
    return results;
}

std::vector<RayHit> Rays(const Ray& ray, float maxDistance, const QueryFilter& filter, bool nearestOnly) {
    const std::optional<Path> path = Path::Within(ray.origin, ray.direction, maxDistance, 0);
    if (!path)
        return {};
    return ToRayHits(
        CastRay(*path, StartingOutside(filter, ray.origin, 0), {.nearestOnly = nearestOnly, .frontFacesOnly = true}));
}

std::vector<RayHit> NearestSphereHit(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter) {
    if (radius == 0)
        return Rays(ray, maxDistance, filter, true);
    const std::optional<Path> path = Path::Within(ray.origin, ray.direction, maxDistance, radius);
    // Written as a negation so that a radius that is not a number is turned away along with a
    // negative one.
    if (!path || !(radius > 0))
        return {};
    const btSphereShape sphere{radius};
    std::vector<CastHit> hits = CastShape(sphere, {}, *path, StartingOutside(filter, ray.origin, radius),
                                          {.nearestOnly = true, .frontFacesOnly = true, .onlyApproaching = true});
    // A mesh that the sphere already touches where it starts is met at once; that counts as starting inside.
    std::erase_if(hits, [](const CastHit& hit) { return hit.distance <= 0 && hit.triangleIndex >= 0; });
    return ToRayHits(hits);
}

bool Touches(const btConvexShape& shape, Vec3 center, Quat rotation, const QueryFilter& filter) {
    btCollisionObject probe;
    // The library's setter wants a non-const pointer. The probe does not own the shape, which must
    // outlive this call.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBullet(center, rotation));
    const Accepts accepts = [&filter](const Collider& collider) { return Passes(collider, filter); };
    // With the offset at 0.01, a gap of 0.005 counts as touching and one of 0.02 does not.
    return !FindContacts(probe, accepts, ContactOffset).empty();
}

} // namespace

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    std::vector<RayHit> hits = Rays(ray, maxDistance, filter, true);
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    return Rays(ray, maxDistance, filter, false);
}

std::optional<RayHit> SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter) {
    std::vector<RayHit> hits = NearestSphereHit(ray, radius, maxDistance, filter);
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

bool CheckSphere(Vec3 center, float radius, const QueryFilter& filter) {
    if (!IsFinite(center) || !(radius >= 0) || !std::isfinite(radius))
        return false;
    return Touches(btSphereShape{radius}, center, {}, filter);
}

bool CheckCapsule(Vec3 a, Vec3 b, float radius, const QueryFilter& filter) {
    if (!IsFinite(a) || !IsFinite(b) || !(radius >= 0) || !std::isfinite(radius))
        return false;
    // This is the distance between the cap centres, which is how the library measures a capsule.
    // With a at height 0, b at height 2 and radius 0.5, the length is 2, the middle lies at 1 and
    // the capsule reaches from -0.5 to 2.5.
    const float length = glm::distance(a, b);
    // Centres this close give no dependable direction to divide out below, and the capsule is as
    // good as a sphere.
    if (length < 1e-5F)
        return CheckSphere(a, radius, filter);
    // The library's capsule lies along Y.
    return Touches(btCapsuleShape{radius, length}, (a + b) * 0.5F, FromToRotation(Axis::Up, (b - a) / length), filter);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Get().SetIgnored(a, b, ignore);
}

void SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

} // namespace Engine::Physics
