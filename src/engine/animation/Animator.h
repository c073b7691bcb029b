#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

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
inline constexpr std::size_t HumanBoneCount = 7;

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

    /// Blends into a state over `seconds`. Asking for the state that is already shown plays it again from its start;
    /// asking for the one being faded to changes nothing. An unknown state is a warning in the log.
    void CrossFade(AnimationId state, float seconds);
    /// During a cross-fade this is still the old state; it changes when the fade ends.
    AnimationId CurrentState() const;
    /// Plays the state of that name once, and then returns to the one before.
    void SetTrigger(AnimationId trigger);
    /// Moves the animation on by `seconds`, which may be 0, and poses the bones now.
    void Evaluate(float seconds);

    /// Null when the skeleton has no such bone.
    SceneObject* Bone(HumanBone bone) const;

    /// Adds a state that plays `clip`, its bones found by name below this object. The first state added is the one the
    /// animator starts in. Adding a name again replaces its clip.
    void AddState(std::string_view name, AnimationClipPtr clip);
    bool HasState(AnimationId state) const { return _states.contains(state); }
    /// True from a CrossFade or SetTrigger until that fade has ended.
    bool IsInTransition() const { return _next.has_value(); }
    /// Makes `object` the skeleton's `bone`; the builder sets each one the skeleton has. The bone faces the way this
    /// object does when it is first posed, which is what the look-at turns toward its point.
    void SetBone(HumanBone bone, SceneObject& object);

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        /// For each bone slot, the index of the clip's track that moves it, or -1.
        std::vector<int> trackOfSlot;
    };

    struct Playback {
        AnimationId state = -1;
        float time = 0;
        /// A trigger's state plays once and then fades back to this one; -1 for an ordinary state.
        AnimationId returnTo = -1;
    };

    /// A bone that some state or the look-at moves, with the pose it was modelled in.
    struct Slot {
        Handle<SceneObject> bone;
        std::string name;
        Vec3 restPosition;
        Quat restRotation;
        /// Where a fade that interrupted another one starts from.
        Vec3 snapshotPosition;
        Quat snapshotRotation;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Bind();
    int SlotOf(SceneObject& bone);
    int SlotOf(const std::string& name);
    void StartFade(AnimationId state, float seconds, AnimationId returnTo);
    void Advance(float seconds);
    void ApplyPose();
    /// A playback's state, and where in its clip it stands this frame.
    struct Cursor {
        const State* state = nullptr;
        float time = 0;
    };
    Cursor Locate(const Playback& playback) const;
    void Sample(const Cursor& cursor, std::size_t slot, Vec3& position, Quat& rotation) const;
    void LookAt();
    void TurnToward(HumanBone bone, Vec3 direction, float share);
    const State* Find(AnimationId state, std::string_view action);

    std::unordered_map<AnimationId, State> _states;
    std::vector<Slot> _slots;
    bool _isBound = false;
    Playback _current;
    std::optional<Playback> _next;
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    bool _fadesFromSnapshot = false;
    std::array<Handle<SceneObject>, HumanBoneCount> _humanBones;
    /// For each human bone, the local axis that faced this object's forward when it was bound; zero until then.
    std::array<Vec3, HumanBoneCount> _facing{};
};

} // namespace Engine
