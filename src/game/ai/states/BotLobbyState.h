#pragma once

#include "game/ai/IState.h"

namespace Halvorn {
class HalvornInputs;
}

namespace Vantro::AI {
class BotAIController;
}

namespace Vantro::AI::States {

/// A bot in the lobby, before roles are drawn.
class BotLobbyState final : public IState {
public:
    BotLobbyState(BotAIController& bot, Halvorn::HalvornInputs& inputs);

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    BotAIController* _bot;
    Halvorn::HalvornInputs* _inputs;
};

} // namespace Vantro::AI::States
