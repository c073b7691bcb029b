#pragma once

#include "game/match/GameLevelContext.h"
#include "game/match/GameState.h"
#include "game/shell/SoleInstance.h"

#include <functional>

namespace UI {
class UIManager;
}

namespace Vantro {

/// Runs one match in a level scene: lobby, role draw, hiding, seeking and game over on one-second clocks, then loads
/// the level again for the next match. Every phase change is announced as OnGameStateChanged.
///
/// The level must hold a GameManager with its bus, a PlayerRoleManager and a GameLevelContext with settings. One per
/// level scene; a later copy removes its whole object.
class GameLoopManager final : public SoleInstance<GameLoopManager> {
public:
    /// From scene start to the lobby.
    static constexpr float OpeningDelay = 0.1F;
    /// From the loading window opening to the role draw, and from asking for it to the reload.
    static constexpr float LoadingWindowDelay = 0.05F;
    /// The loading window stays at least this long after the role draw.
    static constexpr float MinLoadingWait = 0.5F;
    /// ... and at most this long, however long the bots take to paint themselves.
    static constexpr float MaxLoadingWait = 5;
    /// Used when the level has no settings.
    static constexpr int FallbackRestartDelay = 10;

    GameState CurrentState() const { return _currentState; }
    /// Game time at the lobby start, from which the match and the human's survival are timed.
    double MatchStartTime() const { return _matchStartTime; }
    /// The result of the role draw for the human.
    bool PlayerIsHunter() const { return _playerIsHunter; }

    /// Ends the match as a hunters' win when no uncaught hider is left. Does nothing outside Hiding and Seeking.
    void CheckWinCondition();
    /// Ends the match, once; later calls do nothing.
    void EndGame(bool huntersWon);

private:
    void OnCreate() override { RegisterOrDestroyObject(); }
    void OnStart() override;

    void StartLobbyPhase();
    void EndLobbyPhase();
    void DrawRoles();
    void FinalizeRoles();
    /// Draws the bots that hunt beside, or instead of, the human; they leave the lobby until FinalizeRoles.
    void DrawBotHunters();
    /// Brings the drawn bots back as hunter bots in the waiting room.
    void ConvertDrawnBots();
    void StartHunterWait();
    void StartHiderPhase();
    void StartSeekingPhase();
    void Restart();
    Routine WaitBehindLoadingWindow(Handle<UI::UIManager> windows);

    /// Announces `seconds`, then counts down once a second and calls `then` on reaching 0.
    void RunPhaseClock(int seconds, std::function<void()> then);
    void StopPhaseClock();
    void ChangeState(GameState state);
    bool AnyHiderRemains() const;
    const GameSettings& Settings() const;

    TaskHandle _phaseClock;
    std::vector<Handle<SceneObject>> _botsToConvertToHunters;
    int _timeLeft = 0;
    GameState _currentState = GameState::None;
    bool _playerIsHunter = false;
    double _matchStartTime = 0;
};

} // namespace Vantro
