#pragma once

#include "engine/animation/Animator.h"
#include "game/halvorn/CharacterMotor.h"

#include <string_view>

/// What a third-person character's body is doing, as its animation shows it.
enum class HiderState { Idle = 0, Walking = 1, Run = 2, Hide = 3 };

/// Drives a third-person character's animator between idle, walking and running from the controller's speed, and
/// holds a pose while the character hides. Every third-person character has one, bots included.
class HiderAnimationController final : public Component {
public:
    /// The state shown for an empty pose name.
    static constexpr std::string_view DefaultPose = "HidePose_Box";
    /// The playback rate of a walk or run is its speed over the walking pace, kept within these.
    static constexpr float MinPlaybackSpeed = 0.3F;
    static constexpr float MaxPlaybackSpeed = 1.5F;

    // References

    /// The source of the movement speed, normally the ThirdPersonController; the nearest one among the parents when
    /// unset.
    Handle<Halvorn::CharacterMotor> thirdPersonController;
    /// The animated body; the first one among the children when unset.
    Handle<Animator> animator;

    // Settings

    /// The speed, in metres a second, from which the character walks.
    float walkSpeedThreshold = 0.1F;
    /// The speed from which it runs.
    float runSpeedThreshold = 1.5F;
    /// Cross-fade time, in seconds.
    float transitionDuration = 0.2F;

    /// Plays the pose of that animator state, or DefaultPose for an empty name, and holds it until StopHiding.
    /// Selecting the pose already shown plays its cross-fade again.
    void Hide(std::string_view poseName);
    /// Leaves the pose for Idle; nothing when not hiding.
    void StopHiding();

    HiderState CurrentState() const { return _currentState; }
    /// The state last cross-faded to; -1 for none.
    AnimationId CurrentAnimation() const { return _currentAnimHash; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    /// Gives a bot's animator the look-at that turns its upper body, unless it has one.
    void AttachBotLook();
    void ChangeState(AnimationId animation, HiderState state);
    /// The locomotion state for speed `speed`.
    void Locomote(float speed);

    AnimationId _idleHash = HashName("Idle");
    AnimationId _walkHash = HashName("Walking");
    AnimationId _runHash = HashName("Run");
    AnimationId _hidePoseBoxHash = HashName(DefaultPose);
    HiderState _currentState = HiderState::Idle;
    AnimationId _currentAnimHash = -1;
};
