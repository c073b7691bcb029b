#pragma once

#include "game/ai/IState.h"

namespace Halvorn {
class HalvornInputs;
}

namespace Vantro::AI {
class BotAIController;
}

namespace Vantro::AI::States {

/// A hider bot from the role draw on: takes a spot and a pose, paints itself and keeps still.
class BotHideState final : public IState {
public:
    BotHideState(BotAIController& bot, Halvorn::HalvornInputs& inputs);

    void Enter() override;
    void Execute() override;
    void Exit() override;

    /// A hunter locked on close by: leave the pose and run.
    void StartFleeing();

private:
    BotAIController* _bot;
    Halvorn::HalvornInputs* _inputs;
};

} // namespace Vantro::AI::States
