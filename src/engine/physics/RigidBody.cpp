#include "engine/physics/RigidBody.h"

#include "engine/physics/Physics.h"
#include "engine/physics/ShapeMover.h"

namespace Engine {
namespace {

/// How strongly the ground slows what slides on it, as a share of gravity.
constexpr float Friction = 0.6F;
/// A surface whose normal rises more steeply than this carries a body; a lesser one only turns it aside.
constexpr float GroundNormalRise = 0.7F;
/// Slower than this, a body on the ground stops.
constexpr float RestingSpeed = 0.05F;
/// Faster than sound: nothing in a game goes faster, and beyond it the slides lose their precision.
constexpr float FastestSpeed = 340;

/// The collider that gives a body its shape: the first solid one on its object.
const Collider* ShapeOf(const SceneObject& object) {
    for (const Collider* collider : object.GetAll<Collider>())
        if (!collider->isTrigger && collider->IsActiveAndEnabled())
            return collider;
    return nullptr;
}

Vec3 Limited(Vec3 velocity) {
    // Scaled by its largest part first, since the length of a huge velocity overflows.
    const float largest = std::max({std::abs(velocity.x), std::abs(velocity.y), std::abs(velocity.z)});
    return ClampLength(largest > FastestSpeed ? velocity * (FastestSpeed / largest) : velocity, FastestSpeed);
}

} // namespace

void RigidBody::AddImpulse(Vec3 impulse) {
    if (isKinematic || !(mass > 0) || !IsFinite(impulse))
        return;
    _velocity = Limited(_velocity + impulse / mass);
    _isResting = false;
}

void RigidBody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void RigidBody::OnDisable() {
    PhysicsWorld::Get().RemoveBody(*this);
}

void RigidBody::Simulate(float seconds) {
    if (isKinematic) {
        _velocity = {};
        return;
    }
    _velocity = Limited(_velocity + Physics::Gravity * seconds);
    const Collider* collider = ShapeOf(Object());
    const std::optional<ShapeMover> mover = collider ? ShapeMover::For(*collider) : std::nullopt;
    if (!mover) {
        Object().SetPosition(Object().Position() + _velocity * seconds);
        return;
    }

    const Vec3 start = PhysicsWorld::BodyOf(*collider)->placed.position;
    std::vector<ShapeMover::Touch> touches;
    const Vec3 end = mover->Slide(
        mover->Depenetrate(start), _velocity * seconds,
        [](const Casting::CastHit& hit) { return std::optional{hit.normal}; }, touches);
    bool grounded = false;
    for (const ShapeMover::Touch& touch : touches) {
        // Bodies do not bounce: what drives into a surface is lost.
        _velocity -= touch.normal * std::min(glm::dot(_velocity, touch.normal), 0.0F);
        grounded = grounded || touch.normal.y > GroundNormalRise;
    }
    if (grounded) {
        const Vec3 sliding = Horizontal(_velocity);
        const float slowed = glm::length(sliding) - Friction * -Physics::Gravity.y * seconds;
        _velocity =
            slowed > RestingSpeed ? Vec3{0, _velocity.y, 0} + Normalized(sliding) * slowed : Vec3{0, _velocity.y, 0};
    }
    _isResting = grounded && SquaredLength(_velocity) < RestingSpeed * RestingSpeed;
    if (_isResting)
        _velocity = {};
    Object().SetPosition(Object().Position() + (end - start));
}

} // namespace Engine
