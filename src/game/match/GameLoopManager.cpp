/*
 * Runs one match from lobby to scene reload as a chain of timed phases. Each phase announces its
 * state on the event bus and starts the phase clock, whose end calls the next step: lobby, role
 * draw, hiding, seeking, game over, restart. The draw is split in two: DrawRoles picks the hunters
 * and switches the drawn bots off, and FinalizeRoles later converts them and starts the hiding
 * phase, with the loading window covering the gap. CheckWinCondition can cut hiding or seeking
 * short through EndGame. There is a single clock, so starting a phase ends the one before.
 */
#include "game/match/GameLoopManager.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdManager.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotCamouflageHelper.h"
#include "game/ai/BotManager.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/audio/AudioManager.h"
#include "game/match/AvatarPlacement.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/UIManager.h"

namespace Vantro {
namespace {

using Analytics::GameAnalyticsEvents;

/// The match cannot run without these; a level that lacks one is broken, not merely sparse.
EventManager& RequiredBus() {
    EventManager* bus = Bus();
    if (!bus)
        throw std::logic_error("The match needs a GameManager with its EventManager");
    return *bus;
}

PlayerRoleManager& RequiredRoles() {
    PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (!roles)
        throw std::logic_error("The match needs a PlayerRoleManager");
    return *roles;
}

/// The first entry, if the list has one that is not missing.
SceneObject* First(const std::vector<Handle<SceneObject>>& points) {
    return points.empty() ? nullptr : points.front().Get();
}

} // namespace

// Throws rather than return defaults, because a phase cannot run without its length. Steps that
// can do without settings, such as DrawBotHunters and EndGame, test the level themselves.
const GameSettings& GameLoopManager::Settings() const {
    const GameLevelContext* level = GameLevelContext::Instance();
    if (!level || !level->GameSettings)
        throw std::logic_error("The match needs a GameLevelContext with GameSettings");
    return *level->GameSettings;
}

void GameLoopManager::OnStart() {
    After(OpeningDelay, [this] { StartLobbyPhase(); });
}

void GameLoopManager::StartLobbyPhase() {
    ChangeState(GameState::Lobby);
    GameAnalyticsEvents::ResetMatchCounters();
    GameAnalyticsEvents::SendMatchStarted(Scene::Get().Name());
    // EndGame measures the match from here, so the reported duration includes the lobby.
    _matchStartTime = Time::Now();
    if (AdManager* ads = AdManager::Instance())
        ads->TryStartAutoInterstitial();

    PlayerRoleManager& roles = RequiredRoles();
    // Provisional: the human waits in the lobby as a hider, and the real role is settled in
    // FinalizeRoles.
    roles.SetRole(PlayerRole::Hider);
    const GameLevelContext* level = GameLevelContext::Instance();
    if (SceneObject* hider = roles.hiderPlayer; hider && level && level->DomeSpawnPoint) {
        // Only a position is passed, so the avatar keeps its rotation and its view is not
        // realigned.
        PlaceAvatar(*hider, level->DomeSpawnPoint->Position());
        roles.ForceCameraCut();
    }
    RunPhaseClock(Settings().LobbyTime, [this] { EndLobbyPhase(); });
}

void GameLoopManager::EndLobbyPhase() {
    // The clock keeps ticking past zero and would call this again a second later unless stopped.
    StopPhaseClock();
    UI::UIManager* windows = UI::UIManager::Instance();
    // With no windows to show there is nothing to wait for, so both halves of the draw run at
    // once.
    if (!windows) {
        DrawRoles();
        FinalizeRoles();
        return;
    }
    windows->OpenWindow<UI::LoadingWindow>();
    // The window manager is held by handle because it may be gone by the time the delay has
    // passed.
    After(LoadingWindowDelay, [this, windows = Handle<UI::UIManager>{windows}] {
        DrawRoles();
        StartRoutine(WaitBehindLoadingWindow(windows));
    });
}

Routine GameLoopManager::WaitBehindLoadingWindow(Handle<UI::UIManager> windows) {
    // Counted in game time, so the wait stands still while the game is paused.
    float waited = 0;
    // Bots that still paint themselves keep the window up a little longer, but not for ever.
    while ((AI::BotCamouflageHelper::ActivePaintingTasks() > 0 || waited < MinLoadingWait) && waited < MaxLoadingWait) {
        co_await NextFrame{};
        waited += Time::Delta();
    }
    // A vanished window manager only costs the window changes; the match goes on either way.
    if (UI::UIManager* manager = windows) {
        manager->CloseAllWindows();
        manager->OpenWindow<UI::GameplayMenu>();
    }
    FinalizeRoles();
}

void GameLoopManager::DrawRoles() {
    StopPhaseClock();
    const GameLevelContext* level = GameLevelContext::Instance();
    // What counts is where the human stands at this moment. Without a level or a platform the
    // human is a hider.
    _playerIsHunter = level && level->HunterTrigger && level->HunterTrigger->IsPlayerInTrigger();
    GameAnalyticsEvents::SendMatchRoleAssigned(ToString(_playerIsHunter ? PlayerRole::Hunter : PlayerRole::Hider));
    DrawBotHunters();
    // Announced after the draw, when the bots already carry their new InitialRole.
    ChangeState(GameState::RolesAssigned);
}

void GameLoopManager::DrawBotHunters() {
    _botsToConvertToHunters.clear();
    const GameLevelContext* level = GameLevelContext::Instance();
    const BotManager* bots = BotManager::Instance();
    if (!bots || !level || !level->GameSettings)
        return;
    // A separate list to draw from, so that taking bots out of it leaves the manager's own list
    // alone.
    std::vector<SceneObject*> undrawn;
    for (SceneObject* bot : bots->ActiveBots()) {
        if (auto* controller = bot ? bot->Get<AI::BotAIController>() : nullptr)
            controller->InitialRole = PlayerRole::Hider;
        undrawn.push_back(bot);
    }
    // The human on the platform is one of the hunters.
    for (int left = level->GameSettings->HunterCount - (_playerIsHunter ? 1 : 0); left > 0 && !undrawn.empty();
         --left) {
        // A drawn bot leaves the pool, so none is picked twice, and the loop ends early when the
        // pool runs dry. With a HunterCount of 3 and the human on the platform, two bots are
        // drawn; with a count of 1, none.
        const auto drawn = undrawn.begin() + std::ptrdiff_t(Random().Index(undrawn.size()));
        SceneObject* bot = *drawn;
        undrawn.erase(drawn);
        if (!bot)
            continue;
        if (auto* controller = bot->Get<AI::BotAIController>())
            controller->InitialRole = PlayerRole::Hunter;
        // Stays switched off through the loading wait, until ConvertDrawnBots hands it to the bot
        // manager.
        bot->SetActive(false);
        _botsToConvertToHunters.emplace_back(bot);
    }
}

void GameLoopManager::ConvertDrawnBots() {
    BotManager* bots = BotManager::Instance();
    const GameLevelContext* level = GameLevelContext::Instance();
    if (!bots || !level)
        return;
    // Slot 0 of the waiting room is the human hunter's.
    std::size_t slot = _playerIsHunter ? 1 : 0;
    // A bot removed since the draw still takes its slot, so that the others stand where the draw put them.
    for (std::size_t i = 0; i < _botsToConvertToHunters.size(); ++i, ++slot) {
        SceneObject* bot = _botsToConvertToHunters[i];
        if (!bot)
            continue;
        // The bot's own place is the fallback when the level has no waiting room points or the
        // chosen one is missing.
        Placement place = bot->GetPlacement();
        if (!level->HunterSpawnPoints.empty())
            if (const SceneObject* point = level->HunterSpawnPoints[slot % level->HunterSpawnPoints.size()])
                place = point->GetPlacement();
        bots->ConvertBotToHunterInLobby(bot, place.position, place.rotation);
    }
    _botsToConvertToHunters.clear();
}

void GameLoopManager::FinalizeRoles() {
    // Done before either branch announces the hiding state, so the hunter bots are converted by
    // then.
    ConvertDrawnBots();
    if (_playerIsHunter)
        StartHunterWait();
    else
        StartHiderPhase();
}

void GameLoopManager::StartHunterWait() {
    PlayerRoleManager& roles = RequiredRoles();
    roles.SetRole(PlayerRole::Hunter);
    const GameLevelContext* level = GameLevelContext::Instance();
    if (SceneObject* hunter = roles.hunterPlayer; hunter && level)
        if (const SceneObject* waitingPlace = First(level->HunterSpawnPoints))
            PlaceAvatar(*hunter, *waitingPlace);
    ChangeState(GameState::Hiding);
    // Both roles go through the same Hiding state; a human hunter waits HunterDomeWaitTime, a
    // human hider gets HidingTime.
    RunPhaseClock(Settings().HunterDomeWaitTime, [this] { StartSeekingPhase(); });
}

void GameLoopManager::StartHiderPhase() {
    PlayerRoleManager& roles = RequiredRoles();
    roles.SetRole(PlayerRole::Hider);
    ChangeState(GameState::Hiding);
    if (SceneObject* hider = roles.hiderPlayer) {
        const GameLevelContext* level = GameLevelContext::Instance();
        const SceneObject* spawn = level ? level->PlayerSpawnPoint.Get() : nullptr;
        // The level's own place for the human comes first; a random hider point serves only when
        // that is missing, and with neither the avatar stays where it is.
        if (!spawn && level && !level->HiderSpawnPoints.empty())
            spawn = Random().Pick(level->HiderSpawnPoints);
        if (spawn)
            PlaceAvatar(*hider, *spawn);
        roles.ForceCameraCut();
    }
    RunPhaseClock(Settings().HidingTime, [this] { StartSeekingPhase(); });
}

void GameLoopManager::StartSeekingPhase() {
    ChangeState(GameState::Seeking);
    PlayerRoleManager& roles = RequiredRoles();
    const GameLevelContext* level = GameLevelContext::Instance();
    // Only a human hunter is moved here. A human hider keeps the spot reached while hiding.
    if (SceneObject* hunter = roles.hunterPlayer; _playerIsHunter && hunter) {
        const SceneObject* entry = nullptr;
        if (level)
            entry = level->HunterLevelSpawnPoints.empty() ? level->PlayerSpawnPoint.Get()
                                                          : First(level->HunterLevelSpawnPoints);
        if (entry)
            PlaceAvatar(*hunter, *entry);
        roles.ForceCameraCut();
    }
    const GameSettings& settings = Settings();
    StopPhaseClock();
    // Running out of time means that a hider survived, so the hunters lose.
    RunPhaseClock(_playerIsHunter ? settings.SearchTimeWhenPlayerIsHunter : settings.SearchTimeWhenPlayerIsHider,
                  [this] { EndGame(false); });
}

void GameLoopManager::CheckWinCondition() {
    // Hunters can win while hiding still runs, if the last hider is caught early. In other states
    // the call does nothing, so a lobby without hiders does not end the match.
    if (_currentState != GameState::Hiding && _currentState != GameState::Seeking)
        return;
    if (!AnyHiderRemains())
        EndGame(true);
}

bool GameLoopManager::AnyHiderRemains() const {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    // A free human hider settles the question without looking at the bots. Otherwise it rests on
    // them, and with no bot manager no hider remains.
    if (roles && roles->currentRole == PlayerRole::Hider && !roles->IsCaught)
        return true;
    const BotManager* bots = BotManager::Instance();
    return bots && std::ranges::any_of(bots->ActiveBots(), [](const Handle<SceneObject>& bot) {
               const auto* controller = bot ? bot->Get<AI::BotAIController>() : nullptr;
               return controller && controller->IsUncaughtHider();
           });
}

void GameLoopManager::EndGame(bool huntersWon) {
    // The last catch and the end of the clock can both lead here; the first result stands.
    if (_currentState == GameState::GameOver)
        return;
    StopPhaseClock();
    // Set before the results go out, so that paint guns already refuse further catches.
    ChangeState(GameState::GameOver);

    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    const PlayerRole role = roles ? roles->currentRole : PlayerRole::Hider;
    // Whole seconds, cut off rather than rounded: 95.8 becomes 95.
    const auto duration = std::int32_t(Time::Now() - _matchStartTime);
    const std::string& levelName = Scene::Get().Name();
    // The human wins when the hunters' result matches the human's side: a hider wins if huntersWon
    // is false, while a hunter then loses.
    const bool isWin = (role == PlayerRole::Hunter) == huntersWon;
    GameAnalyticsEvents::SendMatchResult(isWin, ToString(role), duration, levelName);
    GameAnalyticsEvents::SendMatchSummary(ToString(role), levelName);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlayGameOverSound(huntersWon);

    RequiredBus().OnGameOver.Raise(huntersWon);

    const GameLevelContext* level = GameLevelContext::Instance();
    // Falls back instead of calling Settings(), which would throw and leave the finished match
    // without a restart.
    const int restartDelay =
        level && level->GameSettings ? level->GameSettings->PostGameRestartDelay : FallbackRestartDelay;
    // The restart uses the phase clock too, so OnTimerUpdated goes on counting down after the
    // match.
    RunPhaseClock(restartDelay, [this] { Restart(); });
}

void GameLoopManager::Restart() {
    StopPhaseClock();
    const auto reload = [] { Scene::Get().Load(Scene::Get().Index()); };
    UI::UIManager* windows = UI::UIManager::Instance();
    if (!windows) {
        reload();
        return;
    }
    // Refused during game over, so nothing shows; asked for all the same, as the window manager has the last word.
    windows->OpenWindow<UI::LoadingWindow>();
    After(LoadingWindowDelay, reload);
}

// Raises the full time at once, then ticks each second: for 3 the listeners get 3, 2, 1, 0, and
// `then` runs with the 0. A length of 0 still takes one tick. The clock does not stop itself, so
// `then` has to stop it or start another, or it is called again on the next tick.
void GameLoopManager::RunPhaseClock(int seconds, std::function<void()> then) {
    StopPhaseClock();
    _timeLeft = seconds;
    RequiredBus().OnTimerUpdated.Raise(_timeLeft);
    _phaseClock = Every(1, [this, then = std::move(then)] {
        --_timeLeft;
        RequiredBus().OnTimerUpdated.Raise(_timeLeft);
        if (_timeLeft <= 0)
            then();
    });
}

void GameLoopManager::StopPhaseClock() {
    // RunPhaseClock calls this before the first clock exists, so cancelling an empty one has to be
    // harmless.
    _phaseClock.Cancel();
}

void GameLoopManager::ChangeState(GameState state) {
    // Stored before the event is raised, so that listeners who ask for the current state get the
    // new one.
    _currentState = state;
    RequiredBus().OnGameStateChanged.Raise(state);
}

} // namespace Vantro
