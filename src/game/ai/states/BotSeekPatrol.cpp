// The hunter bot's patrol: far-apart points, a wobbly camera-relative walk with jumps and a stuck check, look-arounds,
// whistles and the walk to a survivor after the match.
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/ai/BotManager.h"
#include "game/ai/BotSteering.h"
#include "game/ai/states/BotSeekState.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/match/GameLevelContext.h"

namespace Vantro::AI::States {
namespace {

// Draws per search for a patrol point. Both pickers stop sooner at a point that is far enough, and
// otherwise keep the farthest one drawn.
constexpr int SpotTries = 8;
/// A hiding spot this far from the last patrol point is taken at once, m.
constexpr float LongPathDistance = 20;
constexpr float ShortPathDistance = 10;
/// A free patrol point this far from the last one is taken at once, m.
constexpr float FarEnoughNavPoint = 15;
/// A point more than this far off the body's forward lies behind: look around before turning, degrees.
constexpr float BehindAngle = 100;
// Seconds of slow turning after a new point. The ramp is measured against TurnInRamp, so a draw of
// 1.5 starts at the bottom of it and a draw of 0.8 about 47 % of the way up.
constexpr float MinTurnIn = 0.8F, MaxTurnIn = 1.5F;
/// The turn rate ramps from TurnInStartSpeed up to the bot's own over TurnInRamp seconds after a new point.
constexpr float TurnInStartSpeed = 1.2F;
constexpr float TurnInRamp = 1.5F;
/// Degrees a second at a speed of TurnSpeedUnit and a wobble of 1.
constexpr float TurnRate = 120;
constexpr float TurnSpeedUnit = 1.5F;
/// The wobble of the turn rate: between WobbleMin and WobbleMin + WobbleSpan, WobbleFrequency radians a second.
constexpr float WobbleMin = 0.1F;
constexpr float WobbleSpan = 1.7F;
// The sine is squared, so the wobble peaks twice in each of its cycles, about every 0.26 s.
constexpr float WobbleFrequency = 12;

constexpr float ArrivalSlack = 0.3F;
constexpr float StuckCheckPeriod = 1;
constexpr float StuckDistance = 0.3F;
// Checks in a row that must fail. With one check a second, a blocked bot gives up its point after
// about 2 s.
constexpr int StuckChecks = 2;
constexpr float JumpHold = 0.12F;
constexpr float MinJumpCooldown = 2, MaxJumpCooldown = 6;
constexpr float MinSteerSpeedSquared = 0.01F;

constexpr float MinScanWait = 0.15F;
constexpr float MinScanTurn = 30, MaxScanTurn = 100;
constexpr float MinBackSwing = 0.8F, MaxBackSwing = 1.8F;
constexpr float ScanJitter = 40;

/// A whistle is answered from a spot near it, within this scatter and search radius, m.
constexpr float WhistleScatter = 3;
constexpr float WhistleSearchRadius = 5;
constexpr float NearWhistleAnswer = 0.8F;
// Nearby the chance to answer is 0.8, at half the hearing radius 0.6, and at its edge 0.4.
constexpr float FarWhistleAnswerDrop = 0.4F;

/// The number of hunter bots in the match, this one included.
int HunterBotCount(const BotManager& bots) {
    // Null entries and bots without a controller are not counted.
    int count = 0;
    for (const SceneObject* bot : bots.ActiveBots())
        if (const auto* controller = bot ? bot->Get<BotAIController>() : nullptr)
            count += controller->InitialRole == PlayerRole::Hunter ? 1 : 0;
    return count;
}

} // namespace

// An empty span means no level, no baker or no baked spots, and sends PickNextSpot to the
// navigation mesh instead. The span owns nothing, so use it at once and don't store it.
std::span<const HidingSpot> BotSeekState::PatrolSpots() {
    const GameLevelContext* level = GameLevelContext::Instance();
    const BotHidingSpotBaker* baker = level ? level->HidingSpotBaker.Get() : nullptr;
    return baker ? baker->BakedSpots() : std::span<const HidingSpot>{};
}

// Chooses the next point, gives it to the agent and decides whether the bot walks off at once or
// looks around first. If both pickers find nothing, the point is the bot's own position, and the
// next arrival leads to another search.
void BotSeekState::PickNextSpot() {
    SceneObject& self = _bot->Object();
    _inputs->look = {};
    _stuckTimer = 0;
    _lastPos = self.Position();

    Vec3 chosen = self.Position();
    if (!PickBakedSpot(chosen))
        PickNavMeshSpot(chosen);
    // Shifted only after the pickers have run, because they measure from _previousMoveTarget. A
    // bot that went from A to B therefore favours a point far from A next, which keeps it from
    // pacing between the two.
    _previousMoveTarget = _currentMoveTarget;
    _currentMoveTarget = chosen;
    if (_agent && _agent->IsActiveAndEnabled())
        _agent->SetDestination(chosen);
    _moveTurnInTimer = Random().Range(MinTurnIn, MaxTurnIn);

    // The destination is already set, so the half-length look-around only delays the walk. A zero
    // wait timer makes the first turn start on its first frame.
    if (HorizontalAngle(chosen - self.Position(), self.Forward()) > BehindAngle) {
        _scanPhase = 0;
        _currentBehavior = SeekBehavior::PreTurnScanning;
        _stateTimer = _botScanDuration * 0.5F;
        _scanWaitTimer = 0;
    } else {
        _currentBehavior = SeekBehavior::MovingToSpot;
    }
}

// Fails only when there are no spots, and then leaves `chosen` alone. With a limit of 10 m, draws
// at 6 m and 14 m end the search at the second; with 20 m it goes on for up to eight draws and
// keeps the farthest.
bool BotSeekState::PickBakedSpot(Vec3& chosen) const {
    const std::span<const HidingSpot> spots = PatrolSpots();
    if (spots.empty())
        return false;
    const float farEnough = _botUsesLongPaths ? LongPathDistance : ShortPathDistance;
    // Below any real distance, so the first draw is accepted even when it lies on the previous
    // target.
    float best = -1;
    for (int i = 0; i < SpotTries; ++i) {
        const Vec3 spot = Random().Pick(spots).position;
        const float distance = glm::distance(spot, _previousMoveTarget);
        if (distance > best) {
            best = distance;
            chosen = spot;
        }
        if (distance > farEnough)
            break;
    }
    return true;
}

// Searches around the body, though distances count from the previous target. A sample that misses
// the mesh uses up a try, and if all miss, `chosen` keeps the caller's value.
bool BotSeekState::PickNavMeshSpot(Vec3& chosen) const {
    const Vec3 from = _bot->Object().Position();
    float best = -1;
    for (int i = 0; i < SpotTries; ++i) {
        const std::optional<Vec3> point =
            NavMesh::SamplePosition(from + Random().InsideUnitSphere() * _botPathRadius, _botPathRadius);
        if (!point)
            continue;
        const float distance = glm::distance(*point, _previousMoveTarget);
        if (distance > best) {
            best = distance;
            chosen = *point;
        }
        if (distance > FarEnoughNavPoint)
            break;
    }
    return best >= 0;
}

// Needs a non-null agent, which Execute checks first. While a path is pending, the remaining
// distance says nothing about arrival, so the inputs stay as the last frame left them.
void BotSeekState::ExecuteMoving() {
    if (_agent->PathPending())
        return;
    if (_agent->RemainingDistance() <= _agent->stoppingDistance + ArrivalSlack) {
        _scanPhase = 0;
        _scanWaitTimer = 0;
        _currentBehavior = SeekBehavior::ScanningAtSpot;
        _stateTimer = _botScanDuration;
        _currentMoveInput = {};
        _inputs->MoveInput({});
        _inputs->jump = false;
        return;
    }
    // A stuck bot has just been given a new point and perhaps a look-around, so this frame must
    // not steer as well.
    if (CheckStuck())
        return;
    UpdateJumps();
    Steer();
}

// _stuckTimer counts failed checks, not seconds. Moving 0.1 m and then 0.2 m in two checks brings
// a new point; 0.1 m and then 0.5 m resets the count.
bool BotSeekState::CheckStuck() {
    _stuckCheckTimer += Time::Delta();
    if (_stuckCheckTimer < StuckCheckPeriod)
        return false;
    const Vec3 position = _bot->Object().Position();
    const float moved = glm::distance(position, _lastPos);
    _lastPos = position;
    _stuckCheckTimer = 0;
    if (moved >= StuckDistance) {
        _stuckTimer = 0;
        return false;
    }
    if (++_stuckTimer < StuckChecks)
        return false;
    _stuckTimer = 0;
    PickNextSpot();
    return true;
}

// Holds the jump key for JumpHold seconds, then rolls for the next press once the cooldown is
// over. The chance is scaled by frame time, so 0.6 means about 0.6 presses a second at any frame
// rate. The cooldown runs from the press, so it includes the hold.
void BotSeekState::UpdateJumps() {
    const float dt = Time::Delta();
    _jumpCooldown -= dt;
    _jumpRequestTimer -= dt;
    const bool jumping = _jumpRequestTimer > 0;
    _inputs->jump = jumping;
    _inputs->jumpHeld = jumping;
    if (!jumping && _jumpCooldown <= 0 && Random().Value() < _botJumpChance * dt) {
        _jumpRequestTimer = JumpHold;
        _jumpCooldown = Random().Range(MinJumpCooldown, MaxJumpCooldown);
    }
}

// Turns the stick's heading toward the agent's desired velocity by a limited angle each frame,
// which bends the walk into curves. The stick is either at rest or at full length; _botMoveSpeed
// affects only how fast it turns.
void BotSeekState::Steer() {
    const Vec3 velocity = Horizontal(_agent->DesiredVelocity());
    if (SquaredLength(velocity) <= MinSteerSpeedSquared) {
        _currentMoveInput = {};
        _inputs->MoveInput({});
        return;
    }
    // The stick is relative to the camera: a path toward yaw 90 with the camera at yaw 30 needs a
    // stick heading of 60.
    const float cameraYaw = MainCameraYaw();
    const float desired = YawOf(velocity) - cameraYaw;
    // A stick at rest has no heading to continue from, so the turn then starts from the way the
    // body faces.
    const float current = IsZero(_currentMoveInput)
                              ? _bot->Object().Yaw() - cameraYaw
                              : glm::degrees(std::atan2(_currentMoveInput.x, _currentMoveInput.y));
    float speed = _botMoveSpeed;
    if (_moveTurnInTimer > 0) {
        _moveTurnInTimer -= Time::Delta();
        speed = TurnInStartSpeed + (_botMoveSpeed - TurnInStartSpeed) * Clamp01(1 - _moveTurnInTimer / TurnInRamp);
    }
    const float wave = std::sin(WobbleFrequency * float(Time::Now()));
    const float wobble = WobbleMin + WobbleSpan * std::min(wave * wave, 1.0F);
    // At speed 3 and a wobble of 1, a frame of 1/60 s allows 2 * 120 / 60 = 4 degrees. Within that
    // limit the heading snaps to the desired one, so it does not swing past it.
    const float maxTurn = (speed / TurnSpeedUnit) * wobble * TurnRate * Time::Delta();
    const float delta = DeltaAngle(current, desired);
    const float heading = std::abs(delta) < maxTurn ? desired : current + std::copysign(maxTurn, delta);
    _currentMoveInput = {std::sin(glm::radians(heading)), std::cos(glm::radians(heading))};
    _inputs->MoveInput(_currentMoveInput);
}

void BotSeekState::ExecuteScanningAtSpot() {
    ExecuteScanningLogic();
    if (_stateTimer <= 0)
        PickNextSpot();
}

void BotSeekState::ExecutePreTurnScanning() {
    ExecuteScanningLogic();
    // Unlike the scan at a spot, this one picks no new point, since PickNextSpot has already set
    // the one to walk to.
    if (_stateTimer <= 0)
        _currentBehavior = SeekBehavior::MovingToSpot;
}

// Counts down _stateTimer, which both callers read afterwards. Whoever starts a scan must zero
// _scanPhase and _scanWaitTimer, or the turns carry on from the scan before.
void BotSeekState::ExecuteScanningLogic() {
    StandStill();
    const float dt = Time::Delta();
    _stateTimer -= dt;
    _scanWaitTimer -= dt;
    SceneObject& self = _bot->Object();
    if (_scanWaitTimer <= 0) {
        RandomGenerator& random = Random();
        ++_scanPhase;
        _scanWaitTimer = random.Range(MinScanWait, _botScanDuration * 0.5F);
        const float swing = random.Range(MinScanTurn, MaxScanTurn);
        float turn = 0;
        if (_scanPhase == 1)
            turn = random.Value() > 0.5F ? swing : -swing;
        else if (_scanPhase == 2)
            turn = -swing * random.Range(MinBackSwing, MaxBackSwing);
        else
            turn = random.Range(-ScanJitter, ScanJitter);
        // Relative to where the body faces now, even if it has not finished the previous turn.
        _scanTargetRot = self.Rotation() * AngleAxis(turn, Axis::Up);
    }
    // Covers a share of the remaining angle: at speed 4 a frame of 0.02 s closes a tenth of it.
    // The clamp keeps a long frame from overshooting.
    self.SetRotation(Slerp(self.Rotation(), _scanTargetRot, Clamp01((_botMoveSpeed + 1) * dt)));
}

// Comes from the event bus, outside Execute. A locked target outranks any whistle, and a lone
// hunter within hearing goes whenever the mesh has a spot near it.
void BotSeekState::HandleWhistle(Vec3 whistlePos) {
    if (_activeTarget)
        return;
    const float distance = glm::distance(_bot->Object().Position(), whistlePos);
    if (distance > WhistleHearRadius)
        return;
    const BotManager* bots = BotManager::Instance();
    if (bots && HunterBotCount(*bots) > 1) {
        // With company, a hunter does not always go: the nearer the whistle, the likelier.
        const float answer = NearWhistleAnswer - FarWhistleAnswerDrop * std::min(distance / WhistleHearRadius, 1.0F);
        if (Random().Value() > answer)
            return;
    }
    RandomGenerator& random = Random();
    const float dx = random.Range(-WhistleScatter, WhistleScatter);
    const float dz = random.Range(-WhistleScatter, WhistleScatter);
    const std::optional<Vec3> spot = NavMesh::SamplePosition(whistlePos + Vec3{dx, 0, dz}, WhistleSearchRadius);
    if (!spot)
        return;
    _currentMoveTarget = *spot;
    _currentBehavior = SeekBehavior::MovingToSpot;
    if (_agent && _agent->IsActiveAndEnabled())
        _agent->SetDestination(*spot);
}

// The lock is dropped first because Execute walks only without an active target. Execute then
// sends the agent to the target's position again on every call, so a moving survivor is followed.
// A null target ends that pursuit.
void BotSeekState::InvestigatePosition(SceneObject* target) {
    ClearTarget();
    _endgameTarget = target;
    _currentBehavior = SeekBehavior::MovingToSpot;
    if (_agent && _agent->IsActiveAndEnabled() && target) {
        _agent->SetDestination(target->Position());
        _currentMoveTarget = target->Position();
    }
}

} // namespace Vantro::AI::States
