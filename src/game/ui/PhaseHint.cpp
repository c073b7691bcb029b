#include "game/ui/PhaseHint.h"

#include "engine/input/Input.h"
#include "game/match/GameLoopManager.h"
#include "game/shell/GameManager.h"

namespace UI {

void PhaseHint::OnEnable() {
    // The phase may have moved on while the hint was hidden.
    const Vantro::GameLoopManager* loop = Vantro::GameLoopManager::Instance();
    HandleGameStateChanged(loop ? loop->CurrentState() : Vantro::GameState::None);
    if (EventManager* bus = Bus())
        KeepWhileEnabled(bus->OnGameStateChanged.Subscribe(*this, &PhaseHint::HandleGameStateChanged));
}

void PhaseHint::HandleGameStateChanged(Vantro::GameState state) {
    _isInLobby = state == Vantro::GameState::None || state == Vantro::GameState::Lobby;
    Refresh();
}

void PhaseHint::OnUpdate() {
    // The player may put the mouse down for a finger, or back, at any moment.
    if (Input::Get().HasTouchscreen() != _isTouch)
        Refresh();
}

void PhaseHint::Refresh() {
    _isTouch = Input::Get().HasTouchscreen();
    const std::string& keys = _isInLobby ? lobbyText : matchText;
    const std::string& fingers = _isInLobby ? touchLobbyText : touchMatchText;
    if (Text* text = label)
        text->text = _isTouch && !fingers.empty() ? fingers : keys;
}

} // namespace UI
