#include "game/ui/PhaseHint.h"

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
    const bool inLobby = state == Vantro::GameState::None || state == Vantro::GameState::Lobby;
    if (Text* text = label)
        text->text = inLobby ? lobbyText : matchText;
}

} // namespace UI
