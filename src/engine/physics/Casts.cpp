/*
 * Casts run in two stages: Path::Within turns a request into a unit direction and a length cut to
 * the world's bounds, then CastRay or CastShape follows that path through Bullet. Their callbacks
 * filter colliders through the caller's predicate and feed a shared hit list, which applies the
 * cast options and tells Bullet how far it still needs to look. Contact tests use a callback of
 * their own and gather points without sorting or merging them. The world is synced before its
 * bounds are read and again before each test. ToRayHit then adds mesh details to a finished hit.
 */
#include "engine/physics/Casts.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Engine::Casting {
namespace {

/// Beyond the world's colliders a cast is cut short, so that long casts keep their precision.
constexpr float WorldPadding = 1;

// Relies on the broadphase client object being a btCollisionObject, which is what Bullet stores
// there for objects in a collision world.
const Collider& ColliderOfProxy(const btBroadphaseProxy* proxy) {
    return PhysicsWorld::ColliderOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

/// The outward normal of a mesh's triangle, or zero for a hit that is not on one.
Vec3 FaceNormal(const Collider& collider, int triangle) {
    // The checks run in this order so that the mesh is only dereferenced for a triangle shape and
    // a corner is only read for an index in range.
    const ColliderBody* body = PhysicsWorld::BodyOf(collider);
    if (!body || triangle < 0 || body->placed.kind != WorldShape::Kind::Triangles ||
        std::size_t(triangle) >= body->placed.mesh->TriangleCount())
        return {};
    const WorldShape& shape = body->placed;
    const Vec3 a = shape.MeshCorner(std::size_t(triangle), 0);
    // The corner order decides which side is outward: corners (0,0,0), (1,0,0), (0,1,0) give
    // (0,0,1).
    return Normalized(
        glm::cross(shape.MeshCorner(std::size_t(triangle), 1) - a, shape.MeshCorner(std::size_t(triangle), 2) - a));
}

/// Keeps the hits a cast asks for; shared by the ray's and the sweep's callbacks.
class HitList {
public:
    HitList(const Path& path, const CastOptions& options) : _path(path), _options(options) {}

    // At most one entry with nearestOnly, otherwise at most one per collider, in order of arrival
    // until Sorted runs.
    std::vector<CastHit> hits;

    const Path& GetPath() const { return _path; }

    /// The fraction of the path beyond which hits no longer matter.
    float Limit() const { return _options.nearestOnly && !hits.empty() ? hits.front().distance / _path.length : 1; }

    /// A ray's hit takes the normal of the triangle it met; a sweep's keeps that of the contact, which differs on an
    /// edge or a corner.
    void Add(const btCollisionObject& object, float fraction, Vec3 point, Vec3 normal, int triangle, bool isRay) {
        Collider& collider = PhysicsWorld::ColliderOf(object);
        const Vec3 face = FaceNormal(collider, triangle);
        if (isRay && !IsZero(face))
            normal = face;
        normal = Normalized(normal);
        // A face seen exactly edge-on counts as a back face. A hit without a face normal never
        // does, so frontFacesOnly leaves hits on boxes and other non-mesh shapes alone.
        const bool isBackFace = !IsZero(face) && glm::dot(face, _path.direction) >= 0;
        if ((_options.frontFacesOnly && isBackFace) ||
            (_options.onlyApproaching && glm::dot(normal, _path.direction) >= 0))
            return;
        // The direction has unit length, so the fraction times the path's length is a true
        // distance: 0.25 of a path of 8 is 2.
        const CastHit hit{&collider, point, normal, fraction * _path.length, triangle};
        if (_options.nearestOnly) {
            if (hits.empty() || hit.distance < hits.front().distance)
                hits.assign(1, hit);
            return;
        }
        // Bullet may report several triangles of one mesh, in no useful order. Hits at 5 and then
        // 3 on the same collider leave only the one at 3.
        const auto same =
            std::find_if(hits.begin(), hits.end(), [&](const CastHit& h) { return h.collider == &collider; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
    }

    // Moves the hits out, so it is called once, after the test has finished.
    std::vector<CastHit> Sorted() {
        std::sort(hits.begin(), hits.end(), [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
        return std::move(hits);
    }

private:
    // Both are references, so the path and the options must outlive the list; the cast functions
    // keep the callback local for that reason.
    const Path& _path;
    const CastOptions& _options;
};

/// How far along a path it enters a box, or Infinity when it misses it.
float EntryDistance(const Path& path, const btVector3& low, const btVector3& high) {
    // Narrows the stretch of path inside the box one axis at a time. Starting at zero makes a path
    // that begins inside the box enter at 0. Along x from 0 with length 10, a box from 4 to 6
    // gives 4, and one from 12 to 14 leaves enter at 12 above exit at 10, a miss.
    float enter = 0;
    float exit = path.length;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = path.from[axis];
        const float direction = path.direction[axis];
        // Parallel to this pair of faces there is nothing to divide by: the path is between them
        // for its whole length or not at all.
        if (direction == 0) {
            if (from < low[axis] || from > high[axis])
                return Infinity;
            continue;
        }
        float near = (low[axis] - from) / direction;
        float far = (high[axis] - from) / direction;
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    // Written so that a NaN bound counts as a miss.
    if (!(enter <= exit))
        return Infinity;
    return enter;
}

// Collects a ray's hits, and skips colliders whose bounding box starts beyond the nearest hit
// found so far.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const Path& path, const Accepts& accepts, const CastOptions& options)
        : list(path, options), _accepts(accepts) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // Bullet then drops mesh triangles met from behind before they are reported; the hit
        // list's own test does the same for sweeps, which have no such flag.
        if (options.frontFacesOnly)
            m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    HitList list;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Beyond the nearest hit so far, a collider is not worth its exact test.
        const Path& path = list.GetPath();
        // The box test comes first, so the predicate is only called for colliders still in reach.
        // After a hit at 3 on a path of 10 the limit is 0.3, and a box entered at 4 is skipped.
        return EntryDistance(path, proxy->m_aabbMin, proxy->m_aabbMax) <= list.Limit() * path.length &&
               _accepts(ColliderOfProxy(proxy));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        const btCollisionObject& object = *result.m_collisionObject;
        const Path& path = list.GetPath();
        // Without shape info there is no triangle, and -1 makes FaceNormal return zero, so
        // Bullet's normal is kept.
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        list.Add(object, result.m_hitFraction, path.from + path.direction * (result.m_hitFraction * path.length),
                 FromBullet(result.m_hitNormalLocal), triangle, true);
        m_collisionObject = &object;
        // Bullet ignores hits beyond this fraction. It stays at 1 unless only the nearest is
        // wanted, so that farther colliders are still reported, and also when the hit was filtered
        // out, so that a rejected face hides nothing behind it.
        m_closestHitFraction = list.Limit();
        return m_closestHitFraction;
    }

private:
    const Accepts& _accepts;
};

// Collects the hits of a moving convex shape. It has no box test like the ray's, because
// EntryDistance follows a thin line and would turn away boxes that only the shape's width touches.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const Path& path, const Accepts& accepts, const CastOptions& options)
        : list(path, options), _accepts(accepts) {}

    HitList list;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _accepts(ColliderOfProxy(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const int triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        list.Add(*result.m_hitCollisionObject, result.m_hitFraction, FromBullet(result.m_hitPointLocal),
                 FromBullet(result.m_hitNormalLocal), triangle, false);
        m_closestHitFraction = list.Limit();
        return m_closestHitFraction;
    }

private:
    const Accepts& _accepts;
};

// Gathers contact points around a probe, one entry per point, so a collider can appear several
// times.
class ContactCallback final : public btCollisionWorld::ContactResultCallback {
public:
    ContactCallback(const btCollisionObject& probe, const Accepts& accepts, float gap)
        : _probe(probe), _accepts(accepts), _gap(gap) {
        m_closestDistanceThreshold = gap;
    }

    std::vector<Contact> contacts;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _accepts(ColliderOfProxy(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() > _gap)
            return 0;
        // The normal points from the second object to the first.
        const bool probeIsFirst = first->getCollisionObject() == &_probe;
        const btCollisionObject& other = *(probeIsFirst ? second : first)->getCollisionObject();
        // Flipped when the probe is the second object, so the normal points from the other
        // collider to the probe either way: a probe resting on a floor gets an upward normal in
        // both orders.
        const Vec3 normal = FromBullet(point.m_normalWorldOnB) * (probeIsFirst ? 1.0F : -1.0F);
        contacts.push_back({&PhysicsWorld::ColliderOf(other), normal, point.getDistance()});
        return 0;
    }

private:
    const btCollisionObject& _probe;
    const Accepts& _accepts;
    float _gap;
};

/// How far along a ray it leaves a box; negative when it never enters.
float ExitDistance(Vec3 from, Vec3 direction, const Bounds& box) {
    // The same narrowing as in EntryDistance, but without an end to the ray, and returning the far
    // side: from x = -5 towards a box from -1 to 1 it gives 6, measured from the start of the ray
    // and not from the box.
    float enter = 0;
    float exit = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis])
                return -1;
            continue;
        }
        float near = (box.min[axis] - from[axis]) / direction[axis];
        float far = (box.max[axis] - from[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    return enter <= exit ? exit : -1;
}

} // namespace

std::optional<Path> Path::Within(Vec3 from, Vec3 direction, float maxDistance, float radius) {
    const Vec3 unit = Normalized(direction);
    // The negated comparisons also reject NaN. An infinite maxDistance passes, since the exit from
    // the bounds cuts it short.
    if (!IsFinite(from) || !IsFinite(direction) || IsZero(unit) || !(maxDistance > 0) || !(radius >= 0))
        return std::nullopt;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    btVector3 low, high;
    world.Collisions().getBroadphase()->getBroadphaseAabb(low, high);
    // Grown by the radius because a swept shape can touch a collider while its centre is still
    // outside the bounds.
    const Vec3 padding{radius + WorldPadding};
    const float exit = ExitDistance(from, unit, {FromBullet(low) - padding, FromBullet(high) + padding});
    const float length = std::min(maxDistance, exit);

    // Covers a ray that misses the bounds, where the exit is -1. The length is fixed here, so a
    // path kept while colliders move still ends at the old bounds.
    if (!(length > 0))
        return std::nullopt;
    return Path{from, unit, length};
}

std::vector<CastHit> CastRay(const Path& path, const Accepts& accepts, const CastOptions& options) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    RayCallback callback{path, accepts, options};
    world.Collisions().rayTest(ToBullet(path.from), ToBullet(path.from + path.direction * path.length), callback);
    return callback.list.Sorted();
}

std::vector<CastHit> CastShape(const btConvexShape& shape, Quat rotation, const Path& path, const Accepts& accepts,
                               const CastOptions& options) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    SweepCallback callback{path, accepts, options};
    // The same rotation at both ends keeps the shape from turning; the path is that of the shape's
    // origin.
    world.Collisions().convexSweepTest(&shape, ToBullet(path.from, rotation),
                                       ToBullet(path.from + path.direction * path.length, rotation), callback, 0);
    return callback.list.Sorted();
}

std::vector<Contact> FindContacts(btCollisionObject& probe, const Accepts& accepts, float gap) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    ContactCallback callback{probe, accepts, gap};
    world.Collisions().contactTest(&probe, callback);
    // A member of a local is not moved implicitly on return, so the move is spelled out to avoid a
    // copy.
    return std::move(callback.contacts);
}

RayHit ToRayHit(const CastHit& hit) {
    RayHit result{.collider = hit.collider, .point = hit.point, .normal = hit.normal, .distance = hit.distance};
    const ColliderBody* body = PhysicsWorld::BodyOf(*hit.collider);
    if (!body || body->placed.kind != WorldShape::Kind::Triangles || hit.triangleIndex < 0)
        return result;
    const WorldShape& shape = body->placed;
    const auto triangle = std::size_t(hit.triangleIndex);
    result.triangleIndex = hit.triangleIndex;
    if (shape.mesh->uvs.empty())
        return result;
    // The weights say how near the hit is to each corner. With 0.5, 0.25, 0.25 and coordinates
    // (0,0), (1,0), (0,1) the result is (0.25, 0.25). Triangle 2 takes its corners from indices 6
    // to 8.
    const Vec3 weights = Barycentric(hit.point, shape.MeshCorner(triangle, 0), shape.MeshCorner(triangle, 1),
                                     shape.MeshCorner(triangle, 2));
    for (int corner = 0; corner < 3; ++corner)
        result.textureCoord +=
            shape.mesh->uvs[std::size_t(shape.mesh->indices[triangle * 3 + std::size_t(corner)])] * weights[corner];
    return result;
}

} // namespace Engine::Casting
