/*
 * Steers a hunter bot's gaze in two steps: the frame update moves a gaze point in the body's local
 * space, and the animator's look-at pass hands its world position and a weight to the animator.
 * The update chooses between following the target, holding its last position and wandering, and
 * all three feed one smoothed point, so a switch between them does not make the gaze jump.
 */
#include "game/ai/BotIKLookController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "game/ai/BotAIController.h"
#include "game/halvorn/ThirdPersonController.h"

namespace Vantro::AI {
namespace {

/// How fast a hunter's body weight comes up, and another bot's goes down, per second.
constexpr float HunterWeightRate = 3;
constexpr float OtherWeightRate = 8;
/// Below this the look-at is off altogether.
constexpr float MinBodyWeight = 0.01F;
constexpr float LookClamp = 0.5F;

} // namespace

void BotIKLookController::OnCreate() {
    _animator = Object().Get<Animator>();
    _botAI = Object().GetInParents<BotAIController>();
    _tpc = Object().GetInParents<Halvorn::ThirdPersonController>();
    if (_animator)
        Keep(_animator->OnLookAtPass.Subscribe([this] { ApplyLookAt(); }));
}

void BotIKLookController::OnStart() {
    _baseYOffset = Random().Range(-MaxBaseOffset, MaxBaseOffset);
    // All three offsets start equal, so the height does not drift before the first gaze change.
    _targetYOffset = _currentYOffset = _baseYOffset;
    _currentLocalLookTarget = {0, GazeHeight, lookDistance};
    _currentLookPosition = Object().PointToWorld(_currentLocalLookTarget);
}

bool BotIKLookController::IsHunter() const {
    const BotAIController* bot = _botAI;
    return bot && bot->InitialRole == PlayerRole::Hunter;
}

void BotIKLookController::OnUpdate() {
    if (!IsHunter())
        return;
    const float dt = Time::Delta();
    // Clamping keeps a long frame from overshooting: at rate 2.5, a frame of 0.4 s or more lands
    // exactly on the target.
    _currentYOffset = Lerp(_currentYOffset, _targetYOffset, Clamp01(lookTransitionSpeed * dt));
    if (const SceneObject* target = _botAI->CurrentTarget) {
        const auto* body = target->Get<CharacterController>();
        // Refreshed on each frame with a target, so the hold below still has a position after the
        // target is gone.
        _lastKnownTargetPos = target->Position() + Vec3{0, body ? body->Shape().center.y : DefaultTargetHeight, 0};
        _postShootHoldTimer = PostShootHold;
        FollowTarget();
    } else if (_postShootHoldTimer > 0) {
        _postShootHoldTimer -= dt;
        FollowTarget();
    } else {
        Wander();
    }
    _currentLocalLookTarget =
        Lerp(_currentLocalLookTarget, _desiredLocalTarget, Clamp01(1.5F * lookTransitionSpeed * dt));
    _currentLookPosition = Object().PointToWorld(_currentLocalLookTarget);
}

// Leaves out the target's sideways offset, so the gaze tilts up or down while turning left or
// right is not done here. The height is smoothed a second time in the frame, at double rate, to
// catch up faster than when wandering.
void BotIKLookController::FollowTarget() {
    const Vec3 local = Object().PointToLocal(_lastKnownTargetPos);
    _targetYOffset = local.y;
    _currentYOffset = Lerp(_currentYOffset, local.y, Clamp01(2 * lookTransitionSpeed * Time::Delta()));
    _desiredLocalTarget = {0, _currentYOffset, local.z};
}

void BotIKLookController::Wander() {
    const Halvorn::ThirdPersonController* mover = _tpc;
    if (mover && mover->Speed() > WalkingSpeed) {
        _wasMoving = true;
        _timeToChangeLook -= Time::Delta();
        // The timer starts at zero, so the first walking frame draws a gaze change; it stands
        // still while the bot does.
        if (_timeToChangeLook <= 0)
            PickNewLookTarget();
    } else if (std::exchange(_wasMoving, false)) {
        // The exchange is true only on the first frame after walking, so the return to the resting
        // height is set once per stop.
        _targetYOffset = _baseYOffset;
    }
    _desiredLocalTarget = {0, _currentYOffset + WanderLift, lookDistance};
}

void BotIKLookController::PickNewLookTarget() {
    RandomGenerator& random = Random();
    _timeToChangeLook = random.Range(changeLookIntervalMin, changeLookIntervalMax);
    // The swing is taken from the resting height, not the last one, so swings do not add up: a
    // base of 2.5 with a swing of 3.5 stays between -1 and 6.
    _targetYOffset = _baseYOffset + random.Range(-lookOffsetMaxY, lookOffsetMaxY);
}

void BotIKLookController::ApplyLookAt() {
    const float dt = Time::Delta();
    if (!IsHunter()) {
        _currentBodyWeight = Lerp(_currentBodyWeight, 0.0F, Clamp01(OtherWeightRate * dt));
        // Smoothing approaches zero without quite reaching it, so the overall weight is cut once
        // the body weight is 0.01 or less.
        _animator->lookAtWeights = {.overall = _currentBodyWeight > MinBodyWeight ? 1.0F : 0.0F,
                                    .body = _currentBodyWeight,
                                    .head = 0,
                                    .clamp = LookClamp};
        return;
    }
    _currentBodyWeight = Lerp(_currentBodyWeight, bodyWeight, Clamp01(HunterWeightRate * dt));
    _animator->lookAtWeights = {.overall = 1, .body = _currentBodyWeight, .head = 0, .clamp = LookClamp};
    _animator->lookAtPosition = _currentLookPosition;
}

} // namespace Vantro::AI
