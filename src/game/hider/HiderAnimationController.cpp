/*
 * Chooses a body animation from the movement speed on each update and cross-fades only when it
 * differs from the one showing. Hiding suspends that choice until StopHiding puts the state back
 * to Idle, after which the next update follows the speed again.
 */
#include "game/hider/HiderAnimationController.h"

#include "engine/core/Log.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotIKLookController.h"

void HiderAnimationController::OnCreate() {
    if (!animator)
        animator = Object().GetInChildren<Animator>(Inactive::Include);
    if (!animator)
        Log::Warning("HiderAnimationController: Animator не назначен и не найден в дочерних объектах!");
    // Comes after the animator search, because the look controller is attached to the animator's
    // own object.
    AttachBotLook();
    if (!thirdPersonController)
        thirdPersonController = Object().GetInParents<Halvorn::CharacterMotor>();
    if (!thirdPersonController)
        Log::Warning("HiderAnimationController: ThirdPersonController not found!");
}

void HiderAnimationController::AttachBotLook() {
    // Every bot's body turns toward what it looks at; a template may bring its own with other settings.
    Animator* body = animator;
    if (!body || !Object().GetInParents<Vantro::AI::BotAIController>())
        return;
    SceneObject& owner = body->Object();
    if (!owner.Get<Vantro::AI::BotIKLookController>())
        owner.Add<Vantro::AI::BotIKLookController>();
}

void HiderAnimationController::OnStart() {
    ChangeState(_idleHash, HiderState::Idle);
}

void HiderAnimationController::OnUpdate() {
    // A posing character keeps its pose whatever its body does.
    if (_currentState == HiderState::Hide || !thirdPersonController)
        return;
    if (!thirdPersonController->IsEnabled()) {
        if (_currentState != HiderState::Idle)
            ChangeState(_idleHash, HiderState::Idle);
        // A walk or run may have left another playback rate behind, and idle must not inherit it.
        if (animator)
            animator->speed = 1;
        return;
    }
    Locomote(thirdPersonController->Speed());
}

void HiderAnimationController::Locomote(float speed) {
    if (speed >= runSpeedThreshold)
        ChangeState(_runHash, HiderState::Run);
    else if (speed >= walkSpeedThreshold)
        ChangeState(_walkHash, HiderState::Walking);
    else
        ChangeState(_idleHash, HiderState::Idle);
    if (!animator)
        return;
    // With a pace of 2, running at 3 plays at 1.5, while walking at 0.2 works out at 0.1 and is
    // raised to 0.3.
    const float pace = thirdPersonController->MoveSpeed;
    const bool moving = _currentState == HiderState::Walking || _currentState == HiderState::Run;
    // A controller without a pace of its own plays its walk as made rather than divide by nothing.
    animator->speed = moving && pace > 0 ? std::clamp(speed / pace, MinPlaybackSpeed, MaxPlaybackSpeed) : 1.0F;
}

void HiderAnimationController::Hide(std::string_view poseName) {
    const AnimationId pose = poseName.empty() ? _hidePoseBoxHash : HashName(poseName);
    // Forgetting the current animation gets a repeated pose past the equality check in
    // ChangeState.
    _currentAnimHash = -1;
    ChangeState(pose, HiderState::Hide);
}

void HiderAnimationController::StopHiding() {
    if (_currentState == HiderState::Hide)
        ChangeState(_idleHash, HiderState::Idle);
}

// Locomote calls this every time it runs, so a repeated animation has to return early or its
// cross-fade would keep restarting. Without an animator the state stays as it was too, so Hide has
// no effect then.
void HiderAnimationController::ChangeState(AnimationId animation, HiderState state) {
    if (animation == _currentAnimHash || !animator)
        return;
    animator->CrossFade(animation, transitionDuration);
    _currentState = state;
    _currentAnimHash = animation;
}
