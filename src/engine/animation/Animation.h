#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/System.h"

namespace Engine {

/// Steps every enabled animator once a frame, after the routines and before the trigger contacts.
class Animation final : public System<Animation> {
public:
    Animation() = default;

    /// Moves each enabled animator on by the frame's game time, poses it and runs its look-at.
    void Step();

private:
    friend class Animator;

    /// In the order they were enabled.
    std::vector<Handle<Animator>> _animators;
};

} // namespace Engine
