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
};

} // namespace Engine
