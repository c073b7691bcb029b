#include "game/ai/BotStateMachine.h"

namespace Vantro::AI {

BotStateMachine::~BotStateMachine() {
    ChangeState(nullptr);
}

void BotStateMachine::ChangeState(std::unique_ptr<IState> newState) {
    // The old state is taken out before it exits, so a state that changes the machine from its Exit cannot be
    // exited twice.
    if (std::unique_ptr<IState> old = std::move(_currentState)) {
        old->Exit();
        // A state may hand over from its own Execute; it is kept until that call has returned.
        if (_executing)
            _retired.push_back(std::move(old));
    }
    _currentState = std::move(newState);
    if (_currentState)
        _currentState->Enter();
}

void BotStateMachine::Execute() {
    if (!_currentState)
        return;
    _executing = true;
    _currentState->Execute();
    _executing = false;
    _retired.clear();
}

} // namespace Vantro::AI
