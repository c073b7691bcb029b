/*
 * Runs a bot that hides. Enter takes the hideout chosen in BotHidePlacement.cpp, poses and moves
 * the body, starts the delayed painting and switches capsule and agent off. Each Execute then
 * weighs the human hunter's gaze as fear and counts toward the next whistle, until StartFleeing
 * turns the state into a run. During the run the navigation agent supplies the way and the stick
 * inputs carry it out. Exit switches the movement components back on for the state that follows.
 */
#include "game/ai/states/BotHideState.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotCamouflageHelper.h"
#include "game/ai/BotManager.h"
#include "game/ai/BotQueries.h"
#include "game/ai/BotSteering.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/HiderAnimationController.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/PlayerNickname.h"

namespace Vantro::AI::States {
namespace {

/// The gaze goes from the hunter's eyes to the middle of the bot.
constexpr float HunterEyeHeight = 1.5F;
constexpr float BotTargetHeight = 1;
/// The gaze ray reaches a little past the bot, and a hit this close to the bot's distance counts as the bot.
constexpr float GazeOvershoot = 0.1F;
constexpr float GazeTolerance = 0.2F;
// Vectors no longer than this are neither normalized nor compared as headings.
constexpr float MinDirectionLength = 0.00001F;

/// Where a fleeing bot runs: a mesh point this far around it, but farther than the least distance.
constexpr float FleeSearchRadius = 25;
constexpr float FleeMinDistance = 10;
// After this many unsuitable points the bot keeps the destination it has.
constexpr int FleeSearchTries = 15;
/// A new flee destination after this long, s, or on arrival within this distance, m.
constexpr float MinFleeRetarget = 3;
constexpr float MaxFleeRetarget = 6;
constexpr float FleeArrival = 1;
/// Below this horizontal speed, squared, the agent wants to go nowhere.
constexpr float MinFleeSpeedSquared = 0.01F;
/// How fast a fleeing body turns toward its way, per second.
constexpr float FleeTurnRate = 10;

// The component set on the controller wins; otherwise the first one on the object or below it is
// taken, inactive ones included, or null.
template <class T>
T* OwnOrBelow(const SceneObject& object, const Handle<T>& preferred) {
    if (T* set = preferred.Get())
        return set;
    return object.GetInChildren<T>(Inactive::Include);
}

Animator* FirstAnimator(const SceneObject& object) {
    return object.GetInChildren<Animator>(Inactive::Include);
}

} // namespace

// The components are looked up once, here, and kept as handles, so each use must still test for
// null.
BotHideState::BotHideState(BotAIController& bot, Halvorn::HalvornInputs& inputs)
    : _bot(&bot), _inputs(&inputs), _animController(OwnOrBelow(bot.Object(), bot.AnimController)),
      _texturePainter(OwnOrBelow(bot.Object(), bot.TexturePainter)), _nickname(OwnOrBelow(bot.Object(), bot.Nickname)),
      _localAudio(bot.Object().Get<Audio::LocalAudioSource>()) {}

void BotHideState::Enter() {
    // The inputs outlive the states, so whatever the previous one left in them is cleared first.
    _inputs->MoveInput({});
    _inputs->LookInput({});
    _inputs->jump = false;
    _inputs->jumpHeld = false;
    _inputs->sprint = false;
    _whistleTimer = 0;
    _nextWhistleTime = Random().Range(MinWhistleInterval, MaxWhistleInterval);

    SceneObject& body = _bot->Object();
    // Chosen before the body moves, because the choice reads its present position and keeps it
    // when no spot, floor place or spawn point is found.
    const Hideout hideout = TeleportToHidingSpot();
    TakePose(hideout.pose);
    // The path has to go while the agent is still enabled; TeleportBotTo switches it off.
    if (NavAgent* agent = _bot->Agent; agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        agent->ResetPath();
    TeleportBotTo(hideout.position);
    // Only a reserved spot brings its own rotation. A searched place or a spawn point gets its
    // facing from the walls around it.
    if (hideout.hasCustomRotation)
        body.SetRotation(hideout.rotation);
    else
        FaceAwayFromNearestWall(hideout.position);
    if (UI::PlayerNickname* nickname = _nickname.Get())
        nickname->Object().SetActive(false);
    // The painting's rays must find the body where it now stands.
    Physics::SyncTransforms();
    if (_texturePainter)
        _bot->StartRoutine(DelayedPaint(*_bot, hideout.pose));
    UpdateVisibility();

    if (auto* capsule = body.Get<CharacterController>())
        capsule->SetEnabled(false);
    if (NavAgent* agent = _bot->Agent)
        agent->SetEnabled(false);
    const GameSettings* settings = LevelSettings();
    _bot->CamouflageIndex = settings ? Random().Range(settings->BotMinCamouflageIndex, settings->BotMaxCamouflageIndex)
                                     : Random().Range(DefaultMinCamouflageIndex, DefaultMaxCamouflageIndex);
}

void BotHideState::TakePose(const std::string& pose) {
    HiderAnimationController* animation = _animController.Get();
    if (!animation)
        return;
    animation->Hide(pose);
    if (auto* mover = _bot->Object().Get<Halvorn::ThirdPersonController>()) {
        mover->ForceApplyPoseCollider(pose);
        // Stays off while posed; StartFleeing or Exit switches it on again.
        mover->SetEnabled(false);
    }
    // Shown at once, rather than from the next frame's animation pass.
    if (Animator* animator = FirstAnimator(_bot->Object()))
        animator->Evaluate(0);
}

void BotHideState::Execute() {
    if (_bot->IsCaught)
        return;
    // Running is one way: nothing in this state clears the flag, so fear and whistles are over
    // once the bot flees.
    if (_isFleeing) {
        ExecuteFleeing();
        return;
    }
    CheckForHunters();
    UpdateWhistleTimer();
}

void BotHideState::Exit() {
    SceneObject& body = _bot->Object();
    // The machine's destructor also ends up here, when the body may already be on its way out; its
    // components are then left alone.
    if (body.IsDoomed())
        return;
    if (auto* mover = body.Get<Halvorn::ThirdPersonController>())
        mover->SetEnabled(true);
    if (auto* capsule = body.Get<CharacterController>())
        capsule->SetEnabled(true);
    if (NavAgent* agent = _bot->Agent)
        agent->SetEnabled(true);
}

// The handle and the pose are the coroutine's own copies, so it can finish after the state is
// gone. If the bot itself went during the wait, the handle yields null and PaintFromEnvironment
// does nothing.
Routine BotHideState::DelayedPaint(Handle<BotAIController> bot, std::string pose) {
    co_await Seconds{PaintDelay};
    PaintFromEnvironment(bot.Get(), pose);
}

void BotHideState::PaintFromEnvironment(BotAIController* bot, const std::string& pose) {
    if (!bot)
        return;
    BotCamouflageHelper::PaintBotFromEnvironment(bot->Object(), pose, bot->CamouflageDarkenMultiplier());
}

// Applies only while the human hides as well: the bot's meshes are then not drawn. Renderers of
// other kinds keep their setting.
void BotHideState::UpdateVisibility() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (!roles || roles->currentRole != PlayerRole::Hider)
        return;
    for (Renderer* renderer : _bot->Object().GetAllInChildren<Renderer>())
        if (dynamic_cast<MeshRenderer*>(renderer) || dynamic_cast<SkinnedMeshRenderer*>(renderer))
            renderer->SetEnabled(false);
}

// A watched second adds 1 to the fear and an unwatched one takes 0.5 away: 0.6 s of gaze followed
// by 0.4 s without leaves 0.4.
void BotHideState::CheckForHunters() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (!BotManager::Instance() || !roles)
        return;
    const float dt = Time::Delta();
    const SceneObject* hunter = roles->hunterPlayer.Get();
    if (roles->currentRole == PlayerRole::Hunter && hunter && IsHunterWatching(*hunter)) {
        _fearLevel += dt;
        if (_fearLevel > FearThreshold) {
            // One draw is made each time the threshold is passed. Staying sets the fear to -5, so
            // under a held gaze the next draw comes about 5.8 s later.
            if (Random().Value() <= FleeChance)
                StartFleeing();
            else
                _fearLevel = CalmedFear;
        }
        // A watched frame must not reach the decay below, whose lower bound would lift a calmed,
        // negative fear straight to 0.
        return;
    }
    _fearLevel = std::max(0.0F, _fearLevel - FearDecay * dt);
}

// Tests range first, then the view angle, and casts a ray only for a bot that passes both.
bool BotHideState::IsHunterWatching(const SceneObject& hunter) const {
    if (!hunter.IsActiveInHierarchy())
        return false;
    SceneObject& body = _bot->Object();
    const Vec3 target = body.Position() + BotTargetHeight * Axis::Up;
    const Vec3 eye = hunter.Position() + HunterEyeHeight * Axis::Up;
    const float distance = glm::distance(target, eye);
    if (distance > GazeRange)
        return false;
    const Vec3 toBot = distance > MinDirectionLength ? (target - eye) / distance : Vec3{};

    Vec3 origin = eye;
    Vec3 forward = hunter.Forward();
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (const Camera* camera = Camera::Main(); camera && roles && roles->hunterPlayer.Get() == &hunter) {
        origin = camera->Object().Position();
        forward = camera->Object().Forward();
    }
    const Vec3 flatToBot = Horizontal(toBot);
    const Vec3 flatForward = Horizontal(forward);
    // Only headings are compared, so looking up or down makes no difference. If either vector is
    // nearly vertical it has no heading, and the ray alone decides.
    if (glm::length(flatToBot) > MinDirectionLength && glm::length(flatForward) > MinDirectionLength &&
        AngleBetween(glm::normalize(flatToBot), glm::normalize(flatForward)) >= GazeHalfAngle)
        return false;

    const auto hit = Physics::Raycast({origin, toBot}, distance + GazeOvershoot,
                                      {.layers = LayerMask::AllExcept(Layer::Player, Layer::IgnoreRaycast)});
    if (!hit)
        return false;
    SceneObject& seen = hit->Object();
    if (seen.IsWithin(body) || &seen.Root() == &body.Root())
        return true;
    // Something else was hit, which counts as the bot only if it lies about as far away. For a bot
    // at 4 m the ray is 4.1 m long: a hit at 3.9 m passes, one at 3.5 m is cover.
    return glm::distance(hit->point, origin) > distance - GazeTolerance;
}

void BotHideState::StartFleeing() {
    if (_isFleeing)
        return;
    _isFleeing = true;
    SceneObject& body = _bot->Object();
    if (auto* capsule = body.Get<CharacterController>())
        capsule->SetEnabled(true);
    NavAgent* agent = _bot->Agent;
    if (agent) {
        // Enabled before the mesh check below, which a disabled agent would fail.
        agent->SetEnabled(true);
        agent->speed = FleeSpeed;
    }
    // A runner leaves its pose and takes its normal shape, so that it runs rather than slides along posed.
    if (HiderAnimationController* animation = _animController.Get())
        animation->StopHiding();
    if (auto* mover = body.Get<Halvorn::ThirdPersonController>()) {
        mover->SetEnabled(true);
        mover->HandlePoseCleared();
    }
    // An agent that is not on the mesh yet gets no destination here. The flee timer is still 0, so
    // ExecuteFleeing picks one in the first frame that finds it there with no path pending.
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        PickFleeSpot();
    _inputs->sprint = true;
}

// Needs a non-null agent, which both callers check. The timer restarts even when no point is
// found, so a failed search is not repeated every frame merely because time ran out.
void BotHideState::PickFleeSpot() {
    _fleeSpotTimer = Random().Range(MinFleeRetarget, MaxFleeRetarget);
    const Vec3 from = _bot->Object().Position();
    for (int i = 0; i < FleeSearchTries; ++i) {
        const Vec3 probe = from + Random().InsideUnitSphere() * FleeSearchRadius;
        const auto found = NavMesh::SamplePosition(probe, FleeSearchRadius);
        // The probe may lie close to the bot or be moved toward it by the mesh sampling, so the
        // distance is measured to the point found.
        if (found && glm::distance(*found, from) > FleeMinDistance) {
            _bot->Agent->SetDestination(*found);
            return;
        }
    }
}

void BotHideState::ExecuteFleeing() {
    NavAgent* agent = _bot->Agent;
    if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh())
        return;
    const float dt = Time::Delta();
    _fleeSpotTimer -= dt;
    // While a path is being worked out, its remaining distance says nothing about arrival yet, so
    // no new spot is picked.
    if (!agent->PathPending() && (agent->RemainingDistance() < FleeArrival || _fleeSpotTimer <= 0))
        PickFleeSpot();
    const Vec3 velocity = agent->DesiredVelocity();
    const Vec3 flat{velocity.x, 0, velocity.z};
    // At 0.1 m/s or less the direction is mostly noise. The stick is zeroed explicitly, since it
    // would otherwise keep the last frame's push.
    if (glm::dot(flat, flat) <= MinFleeSpeedSquared) {
        _inputs->MoveInput({});
        return;
    }
    const Vec3 way = glm::normalize(flat);
    _inputs->MoveInput(DirectionToMoveInput(way));
    SceneObject& body = _bot->Object();
    // At 60 frames a second each frame closes about a sixth of the remaining turn, so the body
    // swings round smoothly.
    body.SetRotation(Slerp(body.Rotation(), LookRotation(way), FleeTurnRate * dt));
}

void BotHideState::UpdateWhistleTimer() {
    _whistleTimer += Time::Delta();
    if (_whistleTimer < _nextWhistleTime)
        return;
    _whistleTimer = 0;
    _nextWhistleTime = Random().Range(MinWhistleInterval, MaxWhistleInterval);
    // Intervals average 45 s and three draws in ten whistle, so a bot is heard about every 150 s.
    // The timer has already restarted, so a silent draw waits a full interval too.
    if (Random().Value() > WhistleChance)
        return;
    if (Audio::LocalAudioSource* audio = _localAudio.Get())
        audio->PlayWhistle();
    // Raised even when the bot has no sound source, so listeners still learn the position.
    if (EventManager* bus = Bus())
        bus->OnWhistle.Raise(_bot->Object().Position());
}

} // namespace Vantro::AI::States
