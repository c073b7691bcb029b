#pragma once

namespace Vantro::AI {

/// One behaviour of a bot. A state is built with the bot's controller and input state, and lives until its machine
/// replaces it; it is never entered twice.
class IState {
public:
    virtual ~IState() = default;

    /// Once, when the state becomes current.
    virtual void Enter() = 0;
    /// Once a frame while it is current.
    virtual void Execute() = 0;
    /// Once, when it stops being current. Whatever Enter subscribed ends here.
    virtual void Exit() = 0;
};

} // namespace Vantro::AI
