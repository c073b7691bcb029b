#include "game/ai/states/BotLobbyState.h"

#include "game/ai/BotAIController.h"
#include "game/halvorn/HalvornInputs.h"

namespace Vantro::AI::States {

BotLobbyState::BotLobbyState(BotAIController& bot, Halvorn::HalvornInputs& inputs) : _bot(&bot), _inputs(&inputs) {}

// Until the lobby behaviour is written, a lobby bot waits where it joined.
void BotLobbyState::Enter() {
    _inputs->MoveInput({});
}

void BotLobbyState::Execute() {}

void BotLobbyState::Exit() {
    _inputs->MoveInput({});
}

} // namespace Vantro::AI::States
