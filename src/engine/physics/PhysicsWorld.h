#pragma once

#include "engine/core/System.h"
#include "engine/physics/Shapes.h"

#include <set>

namespace Engine {

class RigidBody;

/// What the collision world holds for one collider that counts.
struct ColliderBody {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    /// Keeps a mesh's triangles alive for as long as the shape points into them.
    std::shared_ptr<const MeshShapeData> mesh;
    /// The shape as it was last placed.
    WorldShape placed;
    /// Set while the collider waits in the list of moved ones.
    bool isMoved = false;
    /// For a trigger: what it touched in the last frame.
    std::vector<Handle<Collider>> touching;
};

/// The collision world, kept in step with the scene's colliders. The engine's physics sources reach it through Get();
/// nothing outside the engine includes this header.
class PhysicsWorld final : public System<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    /// For the Application, after the frame's updates: moves the loose bodies, then reports trigger contacts.
    void Step();

    btCollisionWorld& Collisions() { return *_world; }
    /// Brings every body whose object moved up to date. Every query and move begins with it.
    void Sync();

    /// The collider that a collision object of this world stands for.
    static Collider& ColliderOf(const btCollisionObject& object) {
        return *static_cast<Collider*>(object.getUserPointer());
    }
    /// The collider's body when it counts and has a shape, else null.
    static ColliderBody* BodyOf(const Collider& collider) { return collider._body.get(); }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Builds the collider's shape again, for a changed size or mesh.
    void Reshape(Collider& collider);
    void NoteMoved(Collider& collider);
    /// Drops what the world remembers of a collider that is being destroyed.
    void Forget(const Collider& collider);

    bool IsIgnored(const Collider& a, const Collider& b) const;
    void SetIgnored(const Collider& a, const Collider& b, bool ignore);

    void AddBody(RigidBody& body);
    void RemoveBody(const RigidBody& body);

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;

    static PairKey KeyOf(const Collider& a, const Collider& b);
    void Place(Collider& collider, ColliderBody& body);
    void ReportTriggers();
    void ReportTrigger(Collider& trigger, ColliderBody& body);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    /// The world only answers queries, so the broadphase keeps no pairs.
    std::unique_ptr<btNullPairCache> _pairs;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btCollisionWorld> _world;

    std::vector<Handle<Collider>> _colliders;
    std::vector<Handle<Collider>> _moved;
    std::vector<Handle<RigidBody>> _rigidBodies;
    std::set<PairKey> _ignoredPairs;
};

} // namespace Engine
