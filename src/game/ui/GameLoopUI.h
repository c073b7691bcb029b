#pragma once

#include "engine/ui/Graphic.h"
#include "game/Prelude.h"
#include "game/match/GameState.h"

#include <string>
#include <vector>

namespace Vantro {

/// The match HUD: the countdown, the phase, a row of hider icons and a row of hunter icons, and the pop-ups for a
/// catch and for the result. Driven by the event bus alone; every label, row and template is optional.
class GameLoopUI final : public Component {
public:
    /// Icon of a hider.
    ObjectTemplate HiderAvatarTemplate;
    /// Icon of a hunter.
    ObjectTemplate HunterAvatarTemplate;
    /// The seconds left in the phase.
    Handle<Text> TimerText;
    /// The phase's name.
    Handle<Text> PhaseText;
    /// Lays the hider icons out.
    Handle<SceneObject> HiderLayoutGroup;
    /// Lays the hunter icons out.
    Handle<SceneObject> HunterLayoutGroup;
    /// "Player {0} was found!"
    Handle<Text> CaughtPopupText;
    /// Who won.
    Handle<Text> GameOverPopupText;

    /// Name shown in the caught pop-up when the human is caught, whatever the language.
    static constexpr std::string_view LocalPlayerName = "<color=#FFFF00>你</color>";
    static constexpr float PopupStartScale = 0.5F;
    static constexpr float PopupGrowSeconds = 0.5F;
    static constexpr float CaughtHoldSeconds = 2;
    static constexpr float CaughtFadeSeconds = 0.5F;

    /// The icons in the order the players joined; the first HunterCount of them turn into hunters.
    const std::vector<Handle<SceneObject>>& PlayerAvatars() const { return _allPlayerAvatars; }

    /// Shows the seconds left.
    void HandleTimerUpdated(int timeLeft);
    /// Names the phase; when the roles are drawn, the first icons turn into hunters.
    void HandleGameStateChanged(GameState state);
    /// Adds a hider icon for whoever joined.
    void HandlePlayerConnected(bool isBot);
    /// Moves one icon to the hunters and pops up who was found.
    void HandlePlayerCaught(const std::string& nickname, bool isLocalPlayer);
    /// Pops up the winning side, in its colour.
    void HandleGameOver(bool huntersWon);

protected:
    void OnStart() override;

private:
    void MoveFirstIconsToHunters();
    void MoveOneIconToHunters();
    /// Restarts a pop-up label at half size and full opacity.
    static void RestartPopup(Text& label);

    std::vector<Handle<SceneObject>> _allPlayerAvatars;
    TaskHandle _caughtPopupSequence;
    TaskHandle _gameOverSequence;
};

} // namespace Vantro
