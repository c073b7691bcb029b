#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Makes the collider on its object a loose body: it takes impulses, falls, and slides to rest.
class RigidBody final : public Component {
public:
    float mass = 1;
    /// A kinematic body stays where it is put.
    bool isKinematic = false;

    void AddImpulse(Vec3 impulse);
    /// Metres a second.
    Vec3 Velocity() const { return _velocity; }
    /// True while it lies still on the ground.
    bool IsResting() const { return _isResting; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    /// One step of the loose motion, for the world.
    void Simulate(float seconds);

    Vec3 _velocity;
    bool _isResting = false;
};

} // namespace Engine
