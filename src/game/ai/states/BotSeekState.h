#pragma once

#include "game/Prelude.h"
#include "game/ai/IState.h"

#include <optional>
#include <span>
#include <unordered_map>

namespace Engine {
class NavAgent;
}

namespace Halvorn {
class HalvornInputs;
}

namespace Vantro::AI {
class BotAIController;
struct HidingSpot;
} // namespace Vantro::AI

namespace Vantro::AI::States {

/// A hunter bot from the search on: it patrols far-apart points, looks around at each, follows whistles, and in every
/// frame may notice a hider in range, view and sight. Noticing is a chance per second that falls with distance and,
/// for a hider that keeps still, with its camouflage. A noticed hider is locked, turned to and shot, which catches it.
/// A running decoy is noticed like a hider and shot at, but catches nobody; an invisible hider is not noticed at all.
class BotSeekState final : public IState {
public:
    enum class SeekBehavior {
        MovingToSpot,
        ScanningAtSpot,
        PreTurnScanning,
        ChasingTarget,
        PreparingToShoot,
        PostShootPause
    };

    /// Full field of view, degrees.
    static constexpr float FovAngle = 120;
    /// Farthest a hider is noticed from, m.
    static constexpr float DetectionRange = 25;
    /// Height of the eye above the feet, m.
    static constexpr float EyeHeight = 1.5F;
    /// Noticing rate, per second, of a hider that moves, close by.
    static constexpr float BaseDetectionRate = 10;
    /// Noticing rate of a perfectly camouflaged, still hider, before distance.
    static constexpr float HiddenDetectionRate = 0.02F;
    /// A lock decays by this much a second while its target is out of sight, and ends below LockHold.
    static constexpr float ProgressDecay = 0.5F;
    static constexpr float LockHold = 0.2F;
    /// The shortest time between two shots.
    static constexpr float ShotInterval = 0.5F;
    /// Reach of a shot, m.
    static constexpr float ShotRange = 30;
    /// Whistles farther than this go unheard, m.
    static constexpr float WhistleHearRadius = 40;

    BotSeekState(BotAIController& bot, Halvorn::HalvornInputs& inputs);
    ~BotSeekState() override;

    void Enter() override;
    void Execute() override;
    void Exit() override;

    /// After a hiders' win: walk to the survivor at `target` and keep following it.
    void InvestigatePosition(SceneObject* target);
    /// Somebody whistled at `whistlePos`: maybe go and look.
    void HandleWhistle(Vec3 whistlePos);

    /// Fires straight ahead, catching the uncaught hider the shot strikes, if any, while the match runs.
    void TryExecuteRandomShot();
    /// The distance from the eye to `candidate`'s middle when it stands in range, in the field of view and in sight.
    std::optional<float> Sees(SceneObject& candidate) const;
    /// Noticings per second of a candidate `distance` away; `camouflage` (0..1) counts only for one that keeps still,
    /// and the human may be easier or harder to see than a bot.
    static float DetectionRate(bool still, float camouflage, float distance, bool isHuman);

    /// The current sub-behaviour.
    SeekBehavior Behavior() const { return _currentBehavior; }
    /// The locked target, or null.
    SceneObject* ActiveTarget() const { return _activeTarget; }
    /// The patrol point walked to.
    Vec3 MoveTarget() const { return _currentMoveTarget; }

private:
    struct Candidate;

    void HandleInvisibilityChanged(SceneObject& hider, bool isInvisible);
    void ScanForHiders();
    std::vector<Candidate> CollectCandidates() const;
    Vec3 Eye() const;
    bool InSight(Vec3 eye, Vec3 dir, float distance, SceneObject& candidate) const;
    float RateOf(const Candidate& candidate, float distance) const;
    bool ShouldDropTarget(const SceneObject& target) const;
    void DecayProgress(const SceneObject& candidate);
    void LockOn(SceneObject& target);
    void ExecutePreparingToShoot();
    void CatchHider(SceneObject& target);
    void ExecutePostShootPause();
    void UpdateRandomShot();
    void ClearTarget();
    void StandStill();

    void PickNextSpot();
    /// Where hunters look first: the level's hiding spots.
    static std::span<const HidingSpot> PatrolSpots();
    bool PickBakedSpot(Vec3& chosen) const;
    bool PickNavMeshSpot(Vec3& chosen) const;
    void ExecuteMoving();
    bool CheckStuck();
    void UpdateJumps();
    void Steer();
    void ExecuteScanningAtSpot();
    void ExecutePreTurnScanning();
    void ExecuteScanningLogic();

    BotAIController* _bot;
    Halvorn::HalvornInputs* _inputs;
    Engine::NavAgent* _agent;
    float _fovAngle = FovAngle;
    float _detectionRange = DetectionRange;
    double _lastShootTime = 0;
    Vec3 _currentMoveTarget{0};
    float _stateTimer = 0;
    SeekBehavior _currentBehavior = SeekBehavior::MovingToSpot;
    float _shootPrepareTimer = 0;
    float _stuckTimer = 0;
    Vec3 _lastPos{0};
    Vec2 _currentMoveInput{0};
    Vec3 _previousMoveTarget{0};
    int _scanPhase = 0;
    Quat _scanTargetRot{1, 0, 0, 0};
    float _scanWaitTimer = 0;
    float _stuckCheckTimer = 0;
    float _randomShotTimer = 0;
    std::unordered_map<const SceneObject*, float> _detectionProgress;
    Handle<SceneObject> _activeTarget;
    Handle<SceneObject> _endgameTarget;
    float _botJumpChance = 0;
    float _botScanDuration = 0;
    float _botPathRadius = 0;
    bool _botUsesLongPaths = false;
    float _botMoveSpeed = 0;
    float _jumpRequestTimer = 0;
    float _jumpCooldown = 0;
    float _moveTurnInTimer = 0;
    Subscription _whistleHandler;
    Subscription _invisibilityHandler;
};

} // namespace Vantro::AI::States
