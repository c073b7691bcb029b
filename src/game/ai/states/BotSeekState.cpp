/*
 * Hunts hiders for a hunter bot: each Execute rolls for detection among the candidates in view,
 * then either aims at the locked one and fires, or carries on with the patrol. _activeTarget
 * decides between the two, and _currentBehavior picks the patrol step, with _stateTimer timing the
 * scans and pauses. Detection leads to a lock, a short aim, a shot with its catch, a pause and
 * then a new patrol point. Enter must run first, as it draws the personality that the patrol and
 * scans read and subscribes to the events that Exit lets go of.
 */
#include "game/ai/states/BotSeekState.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/abilities/DecoyController.h"
#include "game/abilities/HiderInvisibilityAbility.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/ai/BotQueries.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/hunter/HunterPaintGun.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

namespace Vantro::AI::States {
namespace {

/// Personality ranges, drawn at each entry so that no two hunters walk alike.
constexpr float MinJumpChance = 0.05F, MaxJumpChance = 0.6F;
// Half the shortest scan, 0.15 s, equals MinScanWait, the lower end of the wait between scan
// turns. A smaller minimum here would turn that range upside down.
constexpr float MinScanDuration = 0.3F, MaxScanDuration = 2.2F;
constexpr float MinPathRadius = 15, MaxPathRadius = 60;
// A draw above this gives long paths, so about 60 % of hunters take them.
constexpr float LongPathThreshold = 0.4F;
constexpr float MinMoveSpeed = 2, MaxMoveSpeed = 5;

/// Blind shots: a roll every RandomShotPeriod seconds, which fires with RandomShotChance.
constexpr float RandomShotPeriod = 10;
// One roll in ten fires, so a hunter without a target shoots blindly about once in 100 s.
constexpr float RandomShotChance = 0.1F;
// Head start of the blind-shot clock, s. The first roll comes 5 to 10 s after entry, so hunters
// entering together don't roll in step.
constexpr float MaxRandomShotOffset = 5;

/// Above this speed a bot counts as moving, m/s.
constexpr float MovingSpeed = 0.1F;
constexpr float StillMoveSquared = 1e-10F;
/// Aim height above the feet when the target has no capsule, m; detection looks a little higher.
constexpr float DefaultAimHeight = 0.5F;
constexpr float DefaultSightHeight = 1;
/// Sight rays reach this far past the target; a hit this close before it counts as reaching it.
constexpr float SightOvershoot = 0.5F;
constexpr float SightTolerance = 0.1F;
/// Distance keeps a share of the rate even at the edge of the range.
constexpr float FarRateShare = 0.2F;
constexpr float DefaultCamouflageEffect = 0.5F;

constexpr float MinMovingPrepare = 0.2F, MaxMovingPrepare = 0.4F;
constexpr float StillPrepare = 0.1F;
constexpr float AimTurnRate = 15;
constexpr float MinAimedPause = 0.5F, MaxAimedPause = 1;
constexpr float MinBlindPause = 0.4F, MaxBlindPause = 0.8F;

// Bodies on the Player layer neither block a sight ray nor need to be hit by it, so a ray that
// meets nothing counts as a clear view.
const LayerMask SightMask = LayerMask::AllExcept(Layer::Player, Layer::IgnoreRaycast);

// Without a loop manager the match counts as still running.
bool MatchIsOver() {
    const GameLoopManager* loop = GameLoopManager::Instance();
    return loop && loop->CurrentState() == GameState::GameOver;
}

/// The height of a body's middle above its feet.
float CentreHeight(const SceneObject& object, float fallback) {
    const auto* body = object.Get<CharacterController>();
    return body ? body->Shape().center.y : fallback;
}

// True for the human's avatar in either role, and only for the avatar object itself, not a child
// of it.
bool IsHumanAvatar(const SceneObject& object) {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    return roles && ((roles->hiderPlayer && &object == roles->hiderPlayer.Get()) ||
                     (roles->hunterPlayer && &object == roles->hunterPlayer.Get()));
}

bool IsDecoy(const SceneObject& object) {
    return object.Get<Abilities::DecoyController>() != nullptr;
}

/// A hider who has vanished is not seen at all, however close.
bool IsInvisible(const SceneObject& object) {
    const auto* invisibility = object.Get<Abilities::HiderInvisibilityAbility>();
    return invisibility && invisibility->IsActive();
}

} // namespace

// One entry of a single scan. The pointers are borrowed and must not outlive it. `bot` is null for
// the human and for decoys, and `isHuman` brings in the player's own detection multiplier.
struct BotSeekState::Candidate {
    SceneObject* object = nullptr;
    BotAIController* bot = nullptr;
    bool isHuman = false;
};

BotSeekState::BotSeekState(BotAIController& bot, Halvorn::HalvornInputs& inputs)
    : _bot(&bot), _inputs(&inputs), _agent(bot.Agent) {}

BotSeekState::~BotSeekState() = default;

void BotSeekState::Enter() {
    ClearTarget();
    _lastShootTime = 0;
    _detectionProgress.clear();

    // Drawn before PickNextSpot below, which already uses the path length, the search radius and
    // the scan duration.
    RandomGenerator& random = Random();
    _randomShotTimer = random.Range(0, MaxRandomShotOffset);
    _botJumpChance = random.Range(MinJumpChance, MaxJumpChance);
    _botScanDuration = random.Range(MinScanDuration, MaxScanDuration);
    _botPathRadius = random.Range(MinPathRadius, MaxPathRadius);
    _botUsesLongPaths = random.Value() > LongPathThreshold;
    _botMoveSpeed = random.Range(MinMoveSpeed, MaxMoveSpeed);

    SceneObject& self = _bot->Object();
    if (auto* mover = self.Get<Halvorn::ThirdPersonController>())
        mover->SetEnabled(true);
    // Enabled before the first point is picked, because PickNextSpot gives a destination only to
    // an active agent.
    if (_agent)
        _agent->SetEnabled(true);
    PickNextSpot();

    // The callbacks use this state, so the handlers are kept and reset in Exit. Without a bus the
    // bot patrols and hunts, but hears no whistles.
    if (EventManager* bus = Bus()) {
        _whistleHandler = bus->OnWhistle.Subscribe([this](Vec3 at) { HandleWhistle(at); });
        _invisibilityHandler =
            bus->OnHiderInvisibilityChanged.Subscribe(*this, &BotSeekState::HandleInvisibilityChanged);
    }
}

void BotSeekState::Exit() {
    _inputs->MoveInput({});
    _inputs->LookInput({});
    if (_agent && _agent->IsOnNavMesh())
        _agent->ResetPath();
    _whistleHandler.Reset();
    _invisibilityHandler.Reset();
}

// The order matters: scanning first lets a hider detected now be locked in the same call, and the
// blind shot comes before the patrol step so that its pause starts at once. A locked target
// overrides whichever patrol step was running.
void BotSeekState::Execute() {
    if (!_agent)
        return;
    if (SceneObject* survivor = _endgameTarget; survivor && _agent->IsActiveAndEnabled()) {
        _agent->SetDestination(survivor->Position());
        _currentMoveTarget = survivor->Position();
    }
    ScanForHiders();
    UpdateRandomShot();

    if (SceneObject* target = _activeTarget) {
        _bot->CurrentTarget = *target;
        // Locks only once. Doing it on every call would restart the aim delay each time, and the
        // shot would never come.
        if (_currentBehavior != SeekBehavior::PreparingToShoot)
            LockOn(*target);
        ExecutePreparingToShoot();
        return;
    }
    _bot->CurrentTarget = {};
    switch (_currentBehavior) {
    case SeekBehavior::MovingToSpot: ExecuteMoving(); break;
    case SeekBehavior::ScanningAtSpot: ExecuteScanningAtSpot(); break;
    case SeekBehavior::PreTurnScanning: ExecutePreTurnScanning(); break;
    case SeekBehavior::PostShootPause: ExecutePostShootPause(); break;
    // Reached when the lock is lost while aiming: the behaviour is still PreparingToShoot but
    // there is no target, so the patrol starts afresh.
    default: PickNextSpot(); break;
    }
}

// Starts the aim delay: 0.1 s for a still target, 0.2 to 0.4 s for a moving one. Bots are judged
// by their agent's speed and others by their stick; a target with neither counts as still. A hider
// bot is told at once who has spotted it.
void BotSeekState::LockOn(SceneObject& target) {
    const BotAIController* targetBot = target.Get<BotAIController>();
    bool moving = false;
    if (targetBot)
        moving = targetBot->Agent && targetBot->Agent->CurrentSpeed() > MovingSpeed;
    else if (const auto* inputs = target.Get<Halvorn::HalvornInputs>())
        moving = !IsZero(inputs->move);
    _currentBehavior = SeekBehavior::PreparingToShoot;
    _shootPrepareTimer = moving ? Random().Range(MinMovingPrepare, MaxMovingPrepare) : StillPrepare;
    if (BotAIController* hider = target.Get<BotAIController>())
        hider->TriggerPanic(&_bot->Object());
}

bool BotSeekState::ShouldDropTarget(const SceneObject& target) const {
    if (IsHumanAvatar(target)) {
        // The human has no bot controller, so only the human's own role and catch decide.
        const PlayerRoleManager* roles = PlayerRoleManager::Instance();
        // `roles` needs no null check here, as IsHumanAvatar is true only when the instance
        // exists.
        return roles->currentRole != PlayerRole::Hider || roles->IsCaught;
    }
    if (const BotAIController* bot = target.Get<BotAIController>())
        return !bot->IsUncaughtHider();
    // A target that is neither the human, a bot nor a decoy is dropped.
    return !IsDecoy(target);
}

// Gathers the human hider, then the hider bots, then the decoys, leaving out this bot and the
// caught. The order counts: when several are detected in one scan, the last one gets the lock.
std::vector<BotSeekState::Candidate> BotSeekState::CollectCandidates() const {
    std::vector<Candidate> candidates;
    if (const PlayerRoleManager* roles = PlayerRoleManager::Instance())
        if (SceneObject* hider = roles->hiderPlayer;
            hider && hider->IsActiveInHierarchy() && roles->currentRole == PlayerRole::Hider && !roles->IsCaught)
            candidates.push_back({hider, nullptr, true});
    if (const BotManager* bots = BotManager::Instance())
        for (SceneObject* other : bots->ActiveBots())
            if (other && other != &_bot->Object())
                if (BotAIController* controller = other->Get<BotAIController>();
                    controller && controller->IsUncaughtHider())
                    candidates.push_back({other, controller, false});
    for (Abilities::DecoyController* decoy : Abilities::DecoyController::ActiveDecoys)
        if (decoy && decoy->Object().IsActiveInHierarchy())
            candidates.push_back({&decoy->Object(), nullptr, false});
    return candidates;
}

// Detection is a roll on each call, not a meter that fills. Success sets the progress to 1, being
// out of sight wears it down, and a failed roll in plain view leaves it unchanged. The progress
// therefore only measures how long a lock survives without sight.
void BotSeekState::ScanForHiders() {
    if (MatchIsOver()) {
        ClearTarget();
        return;
    }
    if (const SceneObject* target = _activeTarget; target && ShouldDropTarget(*target)) {
        // Erased with the lock, so that old progress cannot keep a later lock on the same object
        // alive.
        _detectionProgress.erase(target);
        ClearTarget();
    }

    SceneObject* detected = nullptr;
    for (const Candidate& candidate : CollectCandidates()) {
        // Invisibility is tested first, so a vanished hider costs no ray and its progress decays
        // like that of one out of sight.
        const std::optional<float> distance = IsInvisible(*candidate.object) ? std::nullopt : Sees(*candidate.object);
        if (!distance) {
            DecayProgress(*candidate.object);
            continue;
        }
        // The rate is a chance per second: 0.5 at a frame of 0.02 s gives 1 % per frame, or about
        // 2 s on average, nearly independent of the frame rate.
        if (Random().Value() < RateOf(candidate, *distance) * Time::Delta()) {
            _detectionProgress[candidate.object] = 1;
            detected = candidate.object;
        }
    }

    // A new detection takes over the lock even from a target still in view. Without one, the lock
    // holds for about (1 - LockHold) / ProgressDecay seconds out of sight, and a missing entry
    // counts as 0 and ends it.
    if (detected) {
        _activeTarget = *detected;
    } else if (const SceneObject* target = _activeTarget) {
        const auto entry = _detectionProgress.find(target);
        if ((entry == _detectionProgress.end() ? 0 : entry->second) < LockHold)
            ClearTarget();
    }
}

Vec3 BotSeekState::Eye() const {
    return _bot->Object().Position() + Vec3{0, EyeHeight, 0};
}

// Gives the distance from the eye to the middle of the body, or nothing when unseen. Range and
// angle are checked first, so the ray is cast only for candidates that pass both.
std::optional<float> BotSeekState::Sees(SceneObject& candidate) const {
    const Vec3 eye = Eye();
    const Vec3 point = candidate.Position() + Vec3{0, CentreHeight(candidate, DefaultSightHeight), 0};
    const float distance = glm::distance(eye, point);
    if (distance > _detectionRange)
        return std::nullopt;
    // With the eye right at the point there is no direction, and dividing would give invalid
    // numbers.
    const Vec3 dir = distance > 0.00001F ? (point - eye) / distance : Vec3{0};
    // The angle is split to both sides, so 90 would mean 45 left and 45 right. Height is flattened
    // out, so a hider far above or below is judged by bearing alone.
    if (AngleBetween(Normalized(Horizontal(dir)), _bot->Object().Forward()) > _fovAngle / 2)
        return std::nullopt;
    if (!InSight(eye, dir, distance, candidate))
        return std::nullopt;
    return distance;
}

// The view is clear if the ray hits nothing, hits the candidate or something under the same root,
// or gets almost there. For a body 10 m away, a wall at 9.95 m does not hide it and one at 9.8 m
// does.
bool BotSeekState::InSight(Vec3 eye, Vec3 dir, float distance, SceneObject& candidate) const {
    const std::optional<RayHit> hit = Physics::Raycast({eye, dir}, distance + SightOvershoot, {SightMask});
    if (!hit)
        return true;
    SceneObject& struck = hit->Object();
    if (struck.IsWithin(candidate) || &struck.Root() == &candidate.Root())
        return true;
    return hit->distance >= distance - SightTolerance;
}

// Works out whether the candidate is still and how well it is camouflaged. One with neither a bot
// nor inputs keeps the defaults and is rated as if moving, so camouflage doesn't help it.
float BotSeekState::RateOf(const Candidate& candidate, float distance) const {
    bool still = false;
    bool moving = false;
    float camouflage = 1;
    if (candidate.bot) {
        // A hiding bot switches its controller off; one that walks has an agent that moves.
        const auto* mover = candidate.object->Get<Halvorn::ThirdPersonController>();
        still = mover && !mover->IsEnabled();
        moving = candidate.bot->Agent && candidate.bot->Agent->CurrentSpeed() > MovingSpeed;
        camouflage = candidate.bot->CamouflageIndex;
    } else if (const auto* inputs = candidate.object->Get<Halvorn::HalvornInputs>()) {
        still = SquaredLength(inputs->move) < StillMoveSquared;
        moving = !still;
        const auto* painter = candidate.object->GetInChildren<HiderTexturePainter>();
        camouflage = painter ? painter->GetCamouflageIndex() : 1;
    }
    return DetectionRate(still && !moving, camouflage, distance, candidate.isHuman);
}

// Gives the chance of detection per second. Camouflage counts only for a still hider; a moving one
// starts from BaseDetectionRate.
float BotSeekState::DetectionRate(bool still, float camouflage, float distance, bool isHuman) {
    const GameSettings* settings = LevelSettings();
    float rate = BaseDetectionRate;
    if (still) {
        const float effect = Clamp01(settings ? settings->CamouflageIndexEffect : DefaultCamouflageEffect);
        const float visible = 0.2F + 0.8F * effect;
        // With an effect of 0.5, `visible` is 0.6. A camouflage of 0.25 has the root 0.5, so the
        // rate lands halfway between 0.6 and HiddenDetectionRate. The root makes the first bit of
        // camouflage count most, and the max keeps a negative index out of it.
        rate = visible + (HiddenDetectionRate - visible) * Clamp01(std::sqrt(std::max(camouflage, 0.0F)));
    }
    // At half of DetectionRange the factor is 0.2 + 0.8 * 0.5 = 0.6. From the edge outward it
    // stays at 0.2.
    rate *= FarRateShare + (1 - FarRateShare) * Clamp01(1 - distance / DetectionRange);
    if (settings) {
        rate *= settings->HunterVisionMultiplier;
        if (isHuman)
            rate *= settings->PlayerDetectionMultiplier;
    }
    return rate;
}

// Looks the entry up without creating one, so candidates never detected add nothing to the map.
// Progress stops at 0.
void BotSeekState::DecayProgress(const SceneObject& candidate) {
    if (const auto entry = _detectionProgress.find(&candidate); entry != _detectionProgress.end())
        entry->second = Clamp01(entry->second - ProgressDecay * Time::Delta());
}

// Drops the lock as soon as the target vanishes, without waiting for its progress to decay. Other
// hiders' changes and reappearances are ignored.
void BotSeekState::HandleInvisibilityChanged(SceneObject& hider, bool isInvisible) {
    if (!isInvisible || _activeTarget.Get() != &hider)
        return;
    _detectionProgress.erase(&hider);
    ClearTarget();
    PickNextSpot();
}

// Leaves _currentBehavior alone: the caller sets the next one, or Execute's default case picks a
// new point.
void BotSeekState::ClearTarget() {
    _activeTarget = {};
    _bot->CurrentTarget = {};
}

// Clearing _currentMoveInput also forgets the heading, so the next walk starts turning from the
// body's own facing.
void BotSeekState::StandStill() {
    _currentMoveInput = {};
    _inputs->MoveInput({});
    _inputs->jump = false;
    _inputs->jumpHeld = false;
}

// Runs on each Execute while a target is locked: turns toward it, waits, then fires once and lets
// it go. The target is checked again here, and a hunter, bot or human, is never shot at.
void BotSeekState::ExecutePreparingToShoot() {
    if (MatchIsOver()) {
        ClearTarget();
        PickNextSpot();
        return;
    }
    StandStill();
    SceneObject* target = _activeTarget;
    const BotAIController* targetBot = target ? target->Get<BotAIController>() : nullptr;
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (!target || (targetBot && targetBot->InitialRole == PlayerRole::Hunter) ||
        (roles && target == roles->hunterPlayer.Get())) {
        ClearTarget();
        PickNextSpot();
        return;
    }

    SceneObject& self = _bot->Object();
    const Vec3 offset = Horizontal(target->Position() - self.Position());
    // Closer than 0.1 m on the ground there is no usable direction to turn to, so the body keeps
    // its facing.
    if (SquaredLength(offset) > 0.01F)
        self.SetRotation(Slerp(self.Rotation(), LookRotation(offset), Clamp01(AimTurnRate * Time::Delta())));
    _shootPrepareTimer -= Time::Delta();
    // Both waits must be over: the aim delay of this lock and ShotInterval since the last shot,
    // blind ones included. The body keeps turning meanwhile.
    if (_shootPrepareTimer > 0 || Time::Now() - _lastShootTime < ShotInterval)
        return;

    _lastShootTime = Time::Now();
    // Without a gun there is neither shot nor catch, but the target is still released and the
    // pause still follows.
    if (auto* gun = self.GetInChildren<Hunter::HunterPaintGun>()) {
        const Vec3 aim = target->Position() + Vec3{0, CentreHeight(*target, DefaultAimHeight), 0};
        Vec3 end = aim;
        // The beam ends at the first thing in its way within ShotRange, or at the aim point if
        // nothing is hit or the gun has no barrel.
        if (const SceneObject* barrel = gun->gunBarrel) {
            const Vec3 from = barrel->Position();
            if (const auto hit = Physics::Raycast({from, Normalized(aim - from)}, ShotRange))
                end = hit->point;
        }
        gun->ShootAtPoint(end);
        // The lock decides the catch, not where the beam ends.
        CatchHider(*target);
    }
    // `target` serves only as a key here. With its progress gone, a decoy or a hider still in play
    // must be detected anew before the next shot.
    _detectionProgress.erase(target);
    ClearTarget();
    _currentBehavior = SeekBehavior::PostShootPause;
    _stateTimer = Random().Range(MinAimedPause, MaxAimedPause);
}

void BotSeekState::CatchHider(SceneObject& target) {
    // A decoy is only shot at: it runs on, and nobody is caught.
    if (MatchIsOver() || IsDecoy(target))
        return;
    PlayerRoleManager* roles = PlayerRoleManager::Instance();
    // Accepts any part of the human's avatar. The branch returns even if the human is already
    // caught, so the avatar never reaches the bot manager.
    if (const SceneObject* human = roles ? roles->hiderPlayer.Get() : nullptr; human && target.IsWithin(*human)) {
        if (roles->currentRole == PlayerRole::Hider && !roles->IsCaught)
            roles->CatchLocalPlayer();
        return;
    }
    if (BotManager* bots = BotManager::Instance())
        bots->CatchHiderBot(&target);
}

// Only the patrol waits here. Scanning goes on in Execute, so a hider detected during the pause is
// locked at once.
void BotSeekState::ExecutePostShootPause() {
    StandStill();
    _stateTimer -= Time::Delta();
    if (_stateTimer <= 0)
        PickNextSpot();
}

// The clock stands still while a target is locked or was lost this moment, so only time without
// one counts toward the next roll.
void BotSeekState::UpdateRandomShot() {
    if (_activeTarget || _currentBehavior == SeekBehavior::PreparingToShoot)
        return;
    _randomShotTimer += Time::Delta();
    if (_randomShotTimer < RandomShotPeriod)
        return;
    _randomShotTimer = 0;
    if (Random().Value() <= RandomShotChance)
        TryExecuteRandomShot();
}

// Fires straight ahead from the barrel, or from eye height without one. Unlike an aimed shot it
// has no lock, so only an uncaught hider that the ray strikes is caught.
void BotSeekState::TryExecuteRandomShot() {
    SceneObject& self = _bot->Object();
    auto* gun = self.GetInChildren<Hunter::HunterPaintGun>();
    if (!gun)
        return;
    const SceneObject* barrel = gun->gunBarrel;
    const Vec3 origin = barrel ? barrel->Position() : self.Position() + Vec3{0, EyeHeight, 0};
    const Vec3 direction = self.Forward();
    Vec3 end = origin + direction * ShotRange;
    if (const auto hit = Physics::Raycast({origin, direction}, ShotRange, {SightMask})) {
        end = hit->point;
        SceneObject& struck = hit->Object();
        if (IsActiveHumanHider(struck))
            CatchHider(*PlayerRoleManager::Instance()->hiderPlayer.Get());
        else if (BotAIController* hider = BotAIController::Of(struck); hider && hider->IsUncaughtHider())
            CatchHider(hider->Object());
    }
    gun->ShootAtPoint(end);
    // Counts as a shot like any other, so an aimed one must wait out ShotInterval after it.
    _lastShootTime = Time::Now();
    _currentBehavior = SeekBehavior::PostShootPause;
    _stateTimer = Random().Range(MinBlindPause, MaxBlindPause);
}

} // namespace Vantro::AI::States
