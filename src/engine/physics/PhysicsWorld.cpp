/*
 * Mirrors the scene's colliders in a Bullet collision world, moves the loose bodies and tells
 * triggers what enters and leaves them. Each collider owns its body, while the Bullet world holds
 * a plain pointer to the object inside it, and that object's user pointer leads back to the
 * collider. Transform changes wait in a list until Sync applies them, so whatever reads the world
 * has to sync first. Step does so both before the bodies move and before triggers are tested.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
namespace {

// Packs the slot into the upper half and the generation into the lower: slot 3, generation 2 gives
// 0x300000002. Ids that share a slot but differ in generation thus get different keys.
std::uint64_t Key(const Collider& collider) {
    const Tracked::Id id = collider.TrackingId();
    return std::uint64_t(id.slot) << 32U | id.generation;
}

/// Gathers the colliders that touch a trigger.
class TriggerContacts final : public btCollisionWorld::ContactResultCallback {
public:
    TriggerContacts(const PhysicsWorld& world, const Collider& trigger) : _world(world), _trigger(trigger) {
        // Lets Bullet report pairs that are close but do not overlap.
        m_closestDistanceThreshold = Physics::ContactOffset;
    }

    std::vector<Handle<Collider>> touching;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider& other = PhysicsWorld::ColliderOf(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        return &other != &_trigger && !other.isTrigger && &other.Object() != &_trigger.Object() &&
               !_world.IsIgnored(_trigger, other);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() > Physics::ContactOffset)
            return 0;
        // Bullet may hand over the trigger as either of the two objects, so the other one has to
        // be picked out.
        const btCollisionObject* other = &PhysicsWorld::ColliderOf(*first->getCollisionObject()) == &_trigger
                                             ? second->getCollisionObject()
                                             : first->getCollisionObject();
        Collider& collider = PhysicsWorld::ColliderOf(*other);
        // One pair can yield several contact points; the collider is listed once.
        if (std::find(touching.begin(), touching.end(), &collider) == touching.end())
            touching.emplace_back(collider);
        return 0;
    }

private:
    const PhysicsWorld& _world;
    const Collider& _trigger;
};

bool Contains(const std::vector<Handle<Collider>>& colliders, const Collider* collider) {
    return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
}

/// Calls `call` on each enabled TriggerListener of the trigger's object, for as long as both colliders live.
template <class Call>
void Notify(const Handle<Collider>& trigger, const Handle<Collider>& other, Call call) {
    // Handles are gathered before the first call because a listener may destroy other listeners or
    // either collider. The loop below checks them again before each call.
    std::vector<Handle<Component>> listeners;
    for (TriggerListener* listener : trigger->Object().GetAll<TriggerListener>())
        listeners.emplace_back(dynamic_cast<Component*>(listener));
    for (const Handle<Component>& listener : listeners)
        if (listener && trigger && other && listener->IsActiveAndEnabled())
            Log::Guarded("a trigger contact", [&] { call(*dynamic_cast<TriggerListener*>(listener.Get()), *other); });
}

} // namespace

// Each part keeps pointers to those built before it. The members are declared in the same order,
// so the world is destroyed first and the configuration last.
PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _pairs(std::make_unique<btNullPairCache>()), _broadphase(std::make_unique<btDbvtBroadphase>(_pairs.get())),
      _world(std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _configuration.get())) {
    // Place refreshes the bounding box of each object it moves, so the rest need no regular
    // update.
    _world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
    Sync();
    const float seconds = Time::Delta();
    // While paused the bodies wait, yet triggers are still reported. The loop runs over a copy of
    // the handles, so a body added or removed meanwhile does not disturb it.
    if (seconds > 0)
        for (RigidBody* body : std::vector<Handle<RigidBody>>{_rigidBodies.begin(), _rigidBodies.end()})
            if (body)
                body->Simulate(seconds);
    ReportTriggers();
}

void PhysicsWorld::Sync() {
    // The list is emptied before the loop, so a move noted during it waits for the next Sync.
    // Colliders that died or lost their body since are skipped.
    for (Collider* collider : std::exchange(_moved, {}))
        if (collider && collider->_body) {
            collider->_body->isMoved = false;
            Place(*collider, *collider->_body);
        }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._body)
        return;
    const std::optional<WorldShape> shape = DescribeShape(collider);
    // A collider without a describable shape stays without a body, and its moves are not noted,
    // until another Add or Reshape.
    if (!shape)
        return;
    auto body = std::make_unique<ColliderBody>();
    body->object.setUserPointer(&collider);
    body->placed = *shape;
    body->shape = MakeBulletShape(*shape);
    if (shape->mesh)
        body->mesh = static_cast<const MeshCollider&>(collider).ShapeData();
    body->object.setCollisionShape(body->shape.get());
    body->object.setWorldTransform(ToBullet(shape->position, shape->rotation));
    // Bullet's own groups let everything through; the choice of colliders is left to the
    // callbacks.
    _world->addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Handing over the pointer leaves the body at its address, so the one given to the world stays
    // valid.
    collider._body = std::move(body);
    _colliders.emplace_back(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider._body)
        return;
    // Must come before the reset, since the world still points at the object.
    _world->removeCollisionObject(&collider._body->object);
    collider._body.reset();
    std::erase(_colliders, &collider);
}

// A trigger's list of what it touches goes with its old body, so whatever is still inside is
// reported as entering again.
void PhysicsWorld::Reshape(Collider& collider) {
    Remove(collider);
    Add(collider);
}

void PhysicsWorld::NoteMoved(Collider& collider) {
    // Tests and sets the flag in one step: three moves between two syncs leave one entry.
    if (collider._body && !std::exchange(collider._body->isMoved, true))
        _moved.emplace_back(collider);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    _rigidBodies.emplace_back(body);
}

void PhysicsWorld::RemoveBody(const RigidBody& body) {
    std::erase(_rigidBodies, &body);
}

void PhysicsWorld::Forget(const Collider& collider) {
    const std::uint64_t key = Key(collider);
    std::erase_if(_ignoredPairs, [key](const PairKey& pair) { return pair.first == key || pair.second == key; });
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    // Puts the smaller key first, so that (9, 4) and (4, 9) are the same pair. minmax returns
    // references to the two temporaries, so its result has to become a PairKey within this
    // expression.
    return std::minmax(Key(a), Key(b));
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    // The test for an empty set spares building keys in the common case.
    return !_ignoredPairs.empty() && _ignoredPairs.contains(KeyOf(a, b));
}

void PhysicsWorld::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        _ignoredPairs.insert(KeyOf(a, b));
    else
        _ignoredPairs.erase(KeyOf(a, b));
}

void PhysicsWorld::Place(Collider& collider, ColliderBody& body) {
    const std::optional<WorldShape> shape = DescribeShape(collider);
    if (!shape)
        return;
    // A plain move or turn keeps the Bullet shape; only changed measures, such as a new scale,
    // rebuild it. The comparison needs the old placement, so it comes before that is overwritten.
    if (shape->MeasuresDiffer(body.placed)) {
        auto rebuilt = MakeBulletShape(*shape);
        // The object gets the new shape before the old one is freed on the next line, so it never
        // points at a dead shape.
        body.object.setCollisionShape(rebuilt.get());
        body.shape = std::move(rebuilt);
    }
    body.placed = *shape;
    body.object.setWorldTransform(ToBullet(shape->position, shape->rotation));
    _world->updateSingleAabb(&body.object);
}

void PhysicsWorld::ReportTriggers() {
    // The loose bodies have moved since Step's first sync.
    Sync();
    // Listeners may add or remove colliders, so this too goes over a copy.
    for (Collider* collider : std::vector<Handle<Collider>>{_colliders.begin(), _colliders.end()})
        if (collider && collider->_body) {
            // Any other collider forgets its contacts, so one that becomes a trigger again starts
            // afresh.
            if (collider->isTrigger)
                ReportTrigger(*collider, *collider->_body);
            else
                collider->_body->touching.clear();
        }
}

// Compares this frame's contacts with the last: if A and B were inside and now B and C are, C is
// entered and A has left.
void PhysicsWorld::ReportTrigger(Collider& trigger, ColliderBody& body) {
    TriggerContacts contacts{*this, trigger};
    _world->contactTest(&body.object, contacts);

    std::vector<Handle<Collider>> entered;
    std::vector<Handle<Collider>> left;
    for (const Handle<Collider>& other : contacts.touching)
        if (!Contains(body.touching, other))
            entered.push_back(other);
    // What was destroyed or switched off while inside just leaves, unannounced.
    for (const Handle<Collider>& other : body.touching)
        if (other && other->IsActiveAndEnabled() && !Contains(contacts.touching, other))
            left.push_back(other);
    // Stored before any listener runs, because a listener may destroy or disable the trigger and
    // the body with it. The body must not be used after this line.
    body.touching = std::move(contacts.touching);

    const Handle<Collider> self{trigger};
    for (const Handle<Collider>& other : entered)
        Notify(self, other, [](TriggerListener& listener, Collider& collider) { listener.OnTriggerEnter(collider); });
    for (const Handle<Collider>& other : left)
        Notify(self, other, [](TriggerListener& listener, Collider& collider) { listener.OnTriggerExit(collider); });
}

} // namespace Engine
