#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <functional>

// Rays, sweeps and contact tests on the collision world, shared by the queries, the character controller and the
// loose bodies.
namespace Engine::Casting {

/// Which colliders a cast or contact test looks at.
using Accepts = std::function<bool(const Collider&)>;

struct CastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    int triangleIndex = -1;
};

struct CastOptions {
    bool nearestOnly = true;
    /// Leaves out the hits on a mesh's back faces.
    bool frontFacesOnly = false;
    /// Leaves out the hits whose surface the motion moves away from, such as a touch at the start.
    bool onlyApproaching = false;
};

/// A segment that a cast follows, or nothing for one that cannot hit anything.
struct Path {
    Vec3 from;
    Vec3 direction;
    float length = 0;

    /// The part of `direction` times `maxDistance` that lies within the world's colliders, grown by `radius`.
    static std::optional<Path> Within(Vec3 from, Vec3 direction, float maxDistance, float radius);
};

/// Hits of a ray, nearest first; with `nearestOnly` at most one, else the nearest on each collider.
std::vector<CastHit> CastRay(const Path& path, const Accepts& accepts, const CastOptions& options);
/// Hits of a convex shape moved along `path` without turning, nearest first.
std::vector<CastHit> CastShape(const btConvexShape& shape, Quat rotation, const Path& path, const Accepts& accepts,
                               const CastOptions& options);

struct Contact {
    Collider* collider = nullptr;
    /// The way out for the probe.
    Vec3 normal;
    /// Negative when the shapes overlap.
    float distance = 0;
};

/// What lies within `gap` of the probe; the probe itself, if it is in the world, is never reported.
std::vector<Contact> FindContacts(btCollisionObject& probe, const Accepts& accepts, float gap);

/// The world's answer for a ray hit: the texture coordinate of a mesh's hit, and its face normal.
RayHit ToRayHit(const CastHit& hit);

} // namespace Engine::Casting
