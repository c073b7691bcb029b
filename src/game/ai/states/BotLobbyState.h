#pragma once

#include "game/Prelude.h"
#include "game/ai/IState.h"

namespace Halvorn {
class HalvornInputs;
}

namespace Vantro::AI {
class BotAIController;
}

namespace Vantro::AI::States {

/// Every bot in the lobby, hider or hunter: passes the time with short random antics, one after another, steering
/// only through its input state and the path its navigation agent plans.
class BotLobbyState final : public IState {
public:
    /// The antics, in the order of their chances.
    enum class BehaviorType { Idle, LookAround, Wander, CircleRun, BunnyHop, JumpInPlace };

    /// Radius of the wander destinations, m.
    static constexpr float WanderRadius = 15;
    /// How far a bot off the mesh looks for it, m.
    static constexpr float SnapRadius = 2;
    /// A walk ends this much beyond the agent's stopping distance, m.
    static constexpr float ArrivalSlack = 0.2F;
    /// The stick turns this many degrees a second in a circle run: a whole circle every 2 s.
    static constexpr float CircleTurnRate = 180;

    /// For `bot`, steering through `inputs`; both outlive the state.
    BotLobbyState(BotAIController& bot, Halvorn::HalvornInputs& inputs);

    /// A late joiner idles a moment first; any other bot starts an antic at once.
    void Enter() override;
    /// Runs the current antic, and draws the next when its time is up.
    void Execute() override;
    /// Lets go of the stick, the sprint and the jump, and drops the path.
    void Exit() override;

    /// The antic being played.
    BehaviorType CurrentBehavior() const { return _currentBehavior; }
    /// Time left in it, s.
    float TimeLeft() const { return _timer; }

private:
    void PickNewBehavior();
    void ExecuteIdle();
    void ExecuteLookAround(float dt);
    void ExecuteWander();
    void ExecuteCircleRun(float dt);
    void ExecuteJumpInPlace();
    /// Presses jump for this frame when its time has come, and draws the next one's delay between the two.
    bool JumpWhenDue(float minInterval, float maxInterval);
    void SetNewRandomTarget();
    void ReleaseAll();

    BotAIController* _bot;
    Halvorn::HalvornInputs* _inputs;
    Vec3 _targetPosition;
    float _timer = 0;
    float _wanderRadius = WanderRadius;
    BehaviorType _currentBehavior = BehaviorType::Idle;
    Vec2 _lookTarget;
    float _lookChangeTimer = 0;
    double _nextJumpTime = 0;
    Vec2 _circleInput;
    float _circleAngle = 0;
};

} // namespace Vantro::AI::States
