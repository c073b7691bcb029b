/*
 * Turns match events into one bot's behaviour. Handlers subscribed at start receive phase, role
 * and game-over changes and swap the state held by the state machine, which runs once per update;
 * states steer by writing to the shared input component. Visibility is worked out again on each
 * phase or role change, from the local human's role, the bot's role and the phase. IsCaught is a
 * one-way latch here: once set, later state changes are refused and the bot stays hidden.
 */
#include "game/ai/BotAIController.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/ai/BotManager.h"
#include "game/ai/BotQueries.h"
#include "game/ai/states/BotHideState.h"
#include "game/ai/states/BotLobbyState.h"
#include "game/ai/states/BotSeekState.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

namespace Vantro::AI {
namespace {

using States::BotHideState;
using States::BotLobbyState;
using States::BotSeekState;

/// Particles keep their own look when a body's materials are swapped.
bool KeepsOwnMaterials(const Renderer& renderer) {
    return dynamic_cast<const ParticleRenderer*>(&renderer) != nullptr;
}

/// Whether the bot is seen, heard and touched by a human playing `localRole`.
bool IsVisibleTo(PlayerRole localRole, PlayerRole botRole) {
    const GameLoopManager* loop = GameLoopManager::Instance();
    // Only a hider watching another hider can be denied sight of it; a human hunter sees every bot
    // in every phase, and so does everyone when no game loop exists.
    if (!loop || localRole != PlayerRole::Hider || botRole != PlayerRole::Hider)
        return true;
    const GameState phase = loop->CurrentState();
    // For a hider pair this gives true in Lobby, RolesAssigned and GameOver, and false in None,
    // Hiding and Seeking.
    return phase != GameState::None && phase != GameState::Hiding && phase != GameState::Seeking;
}

} // namespace

float BotAIController::CamouflageDarkenMultiplier() const {
    const GameSettings* settings = LevelSettings();
    return settings ? settings->CamouflageDarkenMultiplier : 1;
}

void BotAIController::OnCreate() {
    // Fetched at creation because the phase handler, first called from OnStart, dereferences it
    // without a null test.
    _inputs = &Object().GetOrAdd<Halvorn::HalvornInputs>();
    Agent = &Object().GetOrAdd<NavAgent>();
}

void BotAIController::OnStart() {
    if (EventManager* bus = Bus()) {
        Keep(bus->OnGameStateChanged.Subscribe(*this, &BotAIController::HandleGameStateChanged));
        Keep(bus->OnRoleChanged.Subscribe(*this, &BotAIController::HandleRoleChanged));
        Keep(bus->OnGameOver.Subscribe(*this, &BotAIController::HandleGameOver));
    }
    // Events report only later changes, so a bot that joins in mid-match has to take up the
    // current phase by hand.
    if (const GameLoopManager* loop = GameLoopManager::Instance())
        HandleGameStateChanged(loop->CurrentState());
    // Covers the case without a game loop, where the call above, which also refreshes visibility,
    // is skipped.
    if (const PlayerRoleManager* roles = PlayerRoleManager::Instance())
        UpdateVisibilityForLocalPlayer(roles->currentRole);
}

void BotAIController::OnUpdate() {
    // Done before the state runs, so that it plans from where the body stands in this frame.
    if (Agent && Agent->IsActiveAndEnabled())
        Agent->SetSimulatedPosition(Object().Position());
    _stateMachine.Execute();
}

void BotAIController::OnDestroy() {
    // The state's own subscriptions end with it, here rather than whenever the bot's memory goes.
    _stateMachine.ChangeState(nullptr);
}

void BotAIController::ForceChangeState(std::unique_ptr<IState> newState) {
    // A refused state is destroyed on return, since the parameter owns it.
    if (IsCaught)
        return;
    _stateMachine.ChangeState(std::move(newState));
}

void BotAIController::HandleGameStateChanged(GameState newState) {
    // A caught bot waits, unseen and still, for its removal whatever the match does meanwhile.
    if (IsCaught)
        return;
    if (const PlayerRoleManager* roles = PlayerRoleManager::Instance())
        UpdateVisibilityForLocalPlayer(roles->currentRole);
    // Repeated on each phase change because the role may be assigned after the bot has started.
    if (InitialRole == PlayerRole::Hunter)
        ApplyHunterCharacterControllerSettings();
    ChangeStateForPhase(newState);
}

void BotAIController::ChangeStateForPhase(GameState phase) {
    const bool isHider = InitialRole == PlayerRole::Hider;
    switch (phase) {
    case GameState::Lobby: _stateMachine.ChangeState(std::make_unique<BotLobbyState>(*this, *_inputs)); break;
    case GameState::RolesAssigned:
    case GameState::Hiding:
        // Both phases build a new hide state, so a hider going from RolesAssigned to Hiding starts
        // over with a fresh one.
        if (isHider) {
            _stateMachine.ChangeState(std::make_unique<BotHideState>(*this, *_inputs));
        } else {
            _stateMachine.ChangeState(nullptr);
            // Clears any movement the previous state left behind, so that a waiting hunter stands
            // still.
            _inputs->MoveInput({});
        }
        break;
    case GameState::Seeking:
        // A hider gets no new state here: the hide state from the previous phase keeps running
        // while the hunters seek.
        if (!isHider)
            _stateMachine.ChangeState(std::make_unique<BotSeekState>(*this, *_inputs));
        break;
    case GameState::None:
    // The running state is left alone because HandleGameOver decides what follows, and a hunter
    // can walk to a survivor only while its seek state is still there.
    case GameState::GameOver: break;
    }
}

void BotAIController::HandleRoleChanged(PlayerRole newRole) {
    UpdateVisibilityForLocalPlayer(newRole);
}

void BotAIController::UpdateVisibilityForLocalPlayer(PlayerRole localRole) {
    // Being caught outweighs the role rule, so a late role change can't bring a caught bot back
    // into view.
    SetVisible(!IsCaught && IsVisibleTo(localRole, InitialRole));
}

void BotAIController::SetVisible(bool visible) {
    // Inactive children are included so that a part activated later already has the right setting.
    // Other renderers, such as particles, are left as they are.
    for (Renderer* renderer : Object().GetAllInChildren<Renderer>(Inactive::Include))
        if (dynamic_cast<MeshRenderer*>(renderer) || dynamic_cast<SkinnedMeshRenderer*>(renderer))
            renderer->SetEnabled(visible);
    for (Canvas* canvas : Object().GetAllInChildren<Canvas>(Inactive::Include))
        canvas->SetEnabled(visible);
    if (auto* audio = Object().Get<Audio::LocalAudioSource>())
        audio->IsMutedForLocalHider = !visible;

    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    const SceneObject* hider = roles ? roles->hiderPlayer.Get() : nullptr;
    if (!hider)
        return;
    auto* hiderBody = hider->Get<CharacterController>();
    auto* botBody = Object().Get<CharacterController>();
    // The last argument means "ignore", hence the negation: a hidden bot lets the human hider walk
    // through it, and showing it again restores the contact. Only this pair of bodies is affected.
    if (hiderBody && botBody && hider->IsActiveInHierarchy() && Object().IsActiveInHierarchy())
        Physics::IgnoreCollision(*hiderBody, *botBody, !visible);
}

void BotAIController::TriggerPanic(SceneObject* hunter) {
    // The limit is inclusive: a hunter exactly 5 m away still counts, one at 5.1 m does not.
    if (hunter && glm::distance(Object().Position(), hunter->Position()) > PanicRange)
        return;
    // With a chance of 0.2, a draw of 0.15 goes on to flee and one of 0.6 ends here.
    if (Random().Value() > PanicChance)
        return;
    // The cast gives null for a hunter bot or for a bot without a state, so only a bot that is
    // hiding right now reacts.
    if (auto* hide = dynamic_cast<BotHideState*>(_stateMachine.CurrentState()))
        hide->StartFleeing();
}

void BotAIController::MarkCaught() {
    // Set first, so that anything triggered while the state is torn down already finds the bot
    // caught.
    IsCaught = true;
    _stateMachine.ChangeState(nullptr);
    // The inputs are cleared after the state has gone, so that nothing it writes on leaving
    // survives.
    _inputs->MoveInput({});
    _inputs->jump = false;
    _inputs->jumpHeld = false;
    if (Agent && Agent->IsActiveAndEnabled() && Agent->IsOnNavMesh())
        Agent->isStopped = true;
    // Its body goes with its looks: nothing bumps into it, and shots pass through to whoever stands behind.
    if (auto* mover = Object().Get<Halvorn::ThirdPersonController>())
        mover->SetEnabled(false);
    if (auto* body = Object().Get<CharacterController>())
        body->SetEnabled(false);
    // Unlike SetVisible, this switches off every kind of renderer, particles included.
    for (Renderer* renderer : Object().GetAllInChildren<Renderer>(Inactive::Include))
        renderer->SetEnabled(false);
    for (Canvas* canvas : Object().GetAllInChildren<Canvas>(Inactive::Include))
        canvas->SetEnabled(false);
    SetEnabled(false);
}

void BotAIController::HandleGameOver(bool huntersWon) {
    if (IsCaught)
        return;
    if (InitialRole == PlayerRole::Hider) {
        _stateMachine.ChangeState(nullptr);
        _inputs->MoveInput({});
        if (!huntersWon)
            Highlight();
        return;
    }
    // A hunter keeps its state in either outcome; after a hiders' win a draw of 0.6 or less sends
    // it walking.
    if (!huntersWon && Random().Value() <= EndgameInvestigateChance)
        WalkToSurvivor();
}

void BotAIController::Highlight() {
    const GameSettings* settings = LevelSettings();
    if (!settings || !settings->HiderHighlightMaterial)
        return;
    // The slot count stays the same: a renderer with three materials gets the highlight three
    // times.
    for (Renderer* renderer : Object().GetAllInChildren<Renderer>(Inactive::Include))
        if (!KeepsOwnMaterials(*renderer))
            renderer->materials.assign(renderer->materials.size(), settings->HiderHighlightMaterial);
}

void BotAIController::WalkToSurvivor() {
    std::vector<SceneObject*> survivors;
    // The human counts only when playing a hider who is still free.
    if (const PlayerRoleManager* roles = PlayerRoleManager::Instance())
        if (roles->currentRole == PlayerRole::Hider && !roles->IsCaught && roles->hiderPlayer)
            survivors.push_back(roles->hiderPlayer);
    if (const BotManager* bots = BotManager::Instance())
        for (SceneObject* bot : bots->ActiveBots())
            if (const BotAIController* other = bot ? bot->Get<BotAIController>() : nullptr)
                if (other->IsUncaughtHider())
                    survivors.push_back(bot);
    // Leaves before the random pick, which needs at least one entry to index.
    if (survivors.empty())
        return;
    SceneObject* survivor = survivors[Random().Index(survivors.size())];
    // A hunter that is not in its seek state at this moment simply stays where it is.
    if (auto* seek = dynamic_cast<BotSeekState*>(_stateMachine.CurrentState()))
        seek->InvestigatePosition(survivor);
}

void BotAIController::ApplyHunterCharacterControllerSettings() {
    const GameSettings* settings = LevelSettings();
    // Without settings, or with the override off, the body and the agent keep the sizes they
    // already have.
    if (!settings || !settings->OverrideHunterCharacterController)
        return;
    if (auto* body = Object().Get<CharacterController>()) {
        body->slopeLimit = settings->HunterCCSlopeLimit;
        body->stepOffset = settings->HunterCCStepOffset;
        body->SetShape({settings->HunterCCHeight, settings->HunterCCRadius, settings->HunterCCCenter});
    }
    if (Agent) {
        Agent->radius = settings->HunterNavMeshRadius;
        Agent->height = settings->HunterNavMeshHeight;
    }
}

} // namespace Vantro::AI
