#pragma once

#include "engine/ui/Graphic.h"
#include "game/Prelude.h"
#include "game/match/GameState.h"

namespace UI {

/// A hint label that reads one text in the lobby and another once the match is under way, so that advice only the
/// lobby can act on is gone when the lobby is. Each has a wording for fingers, which name buttons rather than keys.
class PhaseHint final : public Component {
public:
    /// The label rewritten on each change of phase.
    Handle<Text> label;
    /// Shown in the lobby, and before any phase is known.
    std::string lobbyText;
    /// Shown from the drawing of roles on.
    std::string matchText;
    /// The lobby's and the match's texts while touch is in use; the others when empty.
    std::string touchLobbyText;
    std::string touchMatchText;

    /// Shows the text for `state`.
    void HandleGameStateChanged(Vantro::GameState state);

private:
    void OnEnable() override;
    void OnUpdate() override;
    void Refresh();

    bool _isInLobby = true;
    bool _isTouch = false;
};

} // namespace UI
