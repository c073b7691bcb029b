#pragma once

#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string_view>

namespace Engine {

/// Stands for the name of an animator state or trigger.
using AnimationId = std::int32_t;

/// Never -1, which is left to mean "none".
constexpr AnimationId HashName(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char letter : name)
        hash = (hash ^ std::uint8_t(letter)) * 16777619U;
    return AnimationId(hash >> 1);
}

enum class HumanBone { Hips, Spine, Chest, Head, LeftFoot, RightFoot, RightHand };

/// How strongly a character turns toward its look-at point, each 0..1.
struct LookAtWeights {
    float overall = 0;
    float body = 0;
    float head = 0;
    /// 0 leaves the turn unlimited; 0.5 limits it to a right angle; 1 allows none.
    float clamp = 0.5F;
};

/// Poses the objects below it from a set of named states. Bones move even while the renderers are disabled.
class Animator final : public Component {
public:
    /// Playback rate of the states; cross-fades keep their own time.
    float speed = 1;

    /// Raised each frame between posing and the look-at: the moment to set the two fields below.
    Event<> OnLookAtPass;
    LookAtWeights lookAtWeights;
    Vec3 lookAtPosition;

    /// Blends into a state over `seconds`. An unknown state is a warning in the log.
    void CrossFade(AnimationId state, float seconds);
    /// During a cross-fade this is still the old state; it changes when the fade ends.
    AnimationId CurrentState() const;
    /// Plays the state of that name once, and then returns to the one before.
    void SetTrigger(AnimationId trigger);
    /// Moves the animation on by `seconds`, which may be 0, and poses the bones now.
    void Evaluate(float seconds);

    /// Null when the skeleton has no such bone.
    SceneObject* Bone(HumanBone bone) const;
};

} // namespace Engine
