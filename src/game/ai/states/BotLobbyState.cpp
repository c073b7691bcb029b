#include "game/ai/states/BotLobbyState.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotSteering.h"
#include "game/halvorn/HalvornInputs.h"

namespace Vantro::AI::States {
namespace {

/// Steering offsets shorter than this, squared, leave the stick at rest.
constexpr float MinSteerLengthSquared = 0.05F;
/// How fast the look-around eases toward its target, per second.
constexpr float LookEase = 5;
/// A late joiner's first idle, s.
constexpr float LateJoinIdleMin = 1.5F;
constexpr float LateJoinIdleMax = 3;

/// Chance that a bunny hop heads somewhere new after a jump.
constexpr float HopRetargetChance = 0.3F;
/// Chance that a wander is at a run.
constexpr float WanderRunChance = 0.7F;

/// Where each antic starts on the unit draw: below the next one's threshold it is this one.
constexpr float LookAroundFrom = 0.1F;
constexpr float JumpInPlaceFrom = 0.25F;
constexpr float CircleRunFrom = 0.35F;
constexpr float BunnyHopFrom = 0.55F;
constexpr float WanderFrom = 0.8F;

double Now() {
    return Time::Now();
}

} // namespace

BotLobbyState::BotLobbyState(BotAIController& bot, Halvorn::HalvornInputs& inputs) : _bot(&bot), _inputs(&inputs) {}

void BotLobbyState::Enter() {
    if (_bot->IsLateJoiner) {
        _currentBehavior = BehaviorType::Idle;
        _timer = Random().Range(LateJoinIdleMin, LateJoinIdleMax);
        return;
    }
    PickNewBehavior();
}

void BotLobbyState::PickNewBehavior() {
    ReleaseAll();
    RandomGenerator& random = Random();
    const float u = random.Value();
    if (u < LookAroundFrom) {
        _currentBehavior = BehaviorType::Idle;
        _timer = random.Range(1, 3);
    } else if (u < JumpInPlaceFrom) {
        _currentBehavior = BehaviorType::LookAround;
        _timer = random.Range(1, 3);
        _lookChangeTimer = 0;
    } else if (u < CircleRunFrom) {
        _currentBehavior = BehaviorType::JumpInPlace;
        _timer = random.Range(1.5F, 3);
        _nextJumpTime = Now();
    } else if (u < BunnyHopFrom) {
        _currentBehavior = BehaviorType::CircleRun;
        _timer = random.Range(2, 4);
        _circleInput = {random.Value() > 0.5F ? 1.0F : -1.0F, 0};
        _circleAngle = random.Range(0, 360);
        _inputs->sprint = true;
        _nextJumpTime = Now() + random.Range(0.5F, 2);
    } else if (u < WanderFrom) {
        _currentBehavior = BehaviorType::BunnyHop;
        _timer = random.Range(3, 6);
        _inputs->sprint = true;
        _nextJumpTime = Now() + random.Range(0.2F, 0.6F);
        SetNewRandomTarget();
    } else {
        _currentBehavior = BehaviorType::Wander;
        _timer = random.Range(3, 6);
        _inputs->sprint = random.Value() > 1 - WanderRunChance;
        _nextJumpTime = Now() + random.Range(1.5F, 3.5F);
        SetNewRandomTarget();
    }
}

void BotLobbyState::Execute() {
    NavAgent* agent = _bot->Agent;
    if (!agent)
        return;
    if (!agent->IsOnNavMesh()) {
        // Nothing else happens off the mesh, not even the antic's clock. The agent only plans, so the body is put
        // back on the mesh with it, or the agent would lose it again at once.
        if (const auto onMesh = NavMesh::SamplePosition(_bot->Object().Position(), SnapRadius)) {
            _bot->Object().SetPosition(*onMesh);
            agent->Warp(*onMesh);
        }
        return;
    }
    const float dt = Time::Delta();
    _timer -= dt;
    switch (_currentBehavior) {
    case BehaviorType::Idle: ExecuteIdle(); break;
    case BehaviorType::LookAround: ExecuteLookAround(dt); break;
    case BehaviorType::Wander:
    case BehaviorType::BunnyHop: ExecuteWander(); break;
    case BehaviorType::CircleRun: ExecuteCircleRun(dt); break;
    case BehaviorType::JumpInPlace: ExecuteJumpInPlace(); break;
    }
    // Read after the step, so an antic drawn inside it keeps its fresh clock.
    if (_timer <= 0)
        PickNewBehavior();
}

void BotLobbyState::ExecuteIdle() {
    _inputs->MoveInput({});
    _inputs->LookInput({});
}

void BotLobbyState::ExecuteLookAround(float dt) {
    _inputs->MoveInput({});
    _lookChangeTimer -= dt;
    if (_lookChangeTimer <= 0) {
        _lookTarget = {Random().Range(-1, 1), Random().Range(-0.2F, 0.2F)};
        _lookChangeTimer = Random().Range(0.5F, 1.5F);
    }
    const Vec2 look = _inputs->look;
    _inputs->LookInput(look + (_lookTarget - look) * std::clamp(LookEase * dt, 0.0F, 1.0F));
}

bool BotLobbyState::JumpWhenDue(float minInterval, float maxInterval) {
    const bool due = Now() >= _nextJumpTime;
    // A press for one frame only, as a player would tap the key.
    _inputs->jump = due;
    _inputs->jumpHeld = due;
    if (due)
        _nextJumpTime = Now() + Random().Range(minInterval, maxInterval);
    return due;
}

void BotLobbyState::ExecuteWander() {
    const bool hopping = _currentBehavior == BehaviorType::BunnyHop;
    const bool jumped = hopping ? JumpWhenDue(0.4F, 0.8F) : JumpWhenDue(2, 5);
    if (jumped && hopping && Random().Value() < HopRetargetChance)
        SetNewRandomTarget();

    NavAgent& agent = *_bot->Agent;
    if (agent.PathPending())
        return;
    if (agent.RemainingDistance() <= agent.stoppingDistance + ArrivalSlack) {
        PickNewBehavior();
        return;
    }
    const Vec3 offset = Horizontal(agent.SteeringTarget() - _bot->Object().Position());
    _inputs->MoveInput(glm::dot(offset, offset) > MinSteerLengthSquared ? DirectionToMoveInput(offset) : Vec2{});
    _inputs->LookInput({});
}

void BotLobbyState::ExecuteCircleRun(float dt) {
    _circleAngle += CircleTurnRate * dt * _circleInput.x;
    const float angle = glm::radians(_circleAngle);
    // The stick itself turns, whatever the camera does.
    _inputs->MoveInput({std::sin(angle), std::cos(angle)});
    JumpWhenDue(0.5F, 1.5F);
}

void BotLobbyState::ExecuteJumpInPlace() {
    _inputs->MoveInput({});
    _inputs->LookInput({});
    JumpWhenDue(0.5F, 1);
}

void BotLobbyState::SetNewRandomTarget() {
    const Vec2 c = Random().InsideUnitCircle();
    const Vec3 probe = _bot->Object().Position() + Vec3{c.x * _wanderRadius, 0, c.y * _wanderRadius};
    const auto found = NavMesh::SamplePosition(probe, _wanderRadius);
    if (!found) {
        // May draw another walk, which searches again.
        PickNewBehavior();
        return;
    }
    _targetPosition = *found;
    if (NavAgent* agent = _bot->Agent; agent && agent->IsOnNavMesh())
        agent->SetDestination(_targetPosition);
}

void BotLobbyState::Exit() {
    ReleaseAll();
    if (NavAgent* agent = _bot->Agent; agent && agent->IsOnNavMesh())
        agent->ResetPath();
}

void BotLobbyState::ReleaseAll() {
    _inputs->MoveInput({});
    _inputs->LookInput({});
    _inputs->sprint = false;
    _inputs->jump = false;
    _inputs->jumpHeld = false;
}

} // namespace Vantro::AI::States
