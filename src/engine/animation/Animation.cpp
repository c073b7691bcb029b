#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

void Animation::Step() {
    std::erase_if(_animators, [](const Handle<Animator>& animator) { return !animator; });
    // A look-at handler may enable or disable animators, so walk a copy.
    const std::vector<Handle<Animator>> animators = _animators;
    for (const Handle<Animator>& handle : animators)
        if (Animator* animator = handle.Get(); animator && animator->IsActiveAndEnabled())
            Log::Guarded(animator->Object().Name(), [&] { animator->Evaluate(Time::Delta()); });
}

} // namespace Engine
