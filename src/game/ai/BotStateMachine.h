#pragma once

#include "game/ai/IState.h"

#include <memory>
#include <vector>

namespace Vantro::AI {

/// Holds a bot's current state and runs it. The machine owns the state: a replaced one is exited and dropped.
class BotStateMachine {
public:
    BotStateMachine() = default;
    BotStateMachine(const BotStateMachine&) = delete;
    BotStateMachine& operator=(const BotStateMachine&) = delete;
    /// Exits the current state, so nothing it subscribed outlives the bot.
    ~BotStateMachine();

    /// The running state, or null.
    IState* CurrentState() const { return _currentState.get(); }

    /// Exits the current state, then enters `newState` (null leaves the bot without one). Handing over a fresh copy of
    /// the current kind exits and re-enters, as any change does.
    void ChangeState(std::unique_ptr<IState> newState);
    /// Runs the current state's frame.
    void Execute();

private:
    std::unique_ptr<IState> _currentState;
    /// States replaced during Execute, dropped once it returns.
    std::vector<std::unique_ptr<IState>> _retired;
    bool _executing = false;
};

} // namespace Vantro::AI
