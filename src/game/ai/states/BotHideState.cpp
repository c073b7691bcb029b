#include "game/ai/states/BotHideState.h"

#include "game/ai/BotAIController.h"
#include "game/halvorn/HalvornInputs.h"

namespace Vantro::AI::States {

BotHideState::BotHideState(BotAIController& bot, Halvorn::HalvornInputs& inputs) : _bot(&bot), _inputs(&inputs) {}

// Until the hiding behaviour is written, a hider bot keeps still where the match put it.
void BotHideState::Enter() {
    _inputs->MoveInput({});
}

void BotHideState::Execute() {}

void BotHideState::Exit() {
    _inputs->MoveInput({});
}

void BotHideState::StartFleeing() {}

} // namespace Vantro::AI::States
