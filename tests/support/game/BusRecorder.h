#pragma once

#include "game/shell/GameManager.h"

#include <string>
#include <vector>

namespace Testing {

/// Notes what the bus announces about the match, from the moment it is made.
class BusRecorder {
public:
    /// Needs the scene's game manager and bus.
    BusRecorder();

    std::vector<Vantro::GameState> states;
    std::vector<int> timers;
    std::vector<Vantro::PlayerRole> roles;
    std::vector<bool> gameOvers;
    std::vector<std::pair<std::string, bool>> caught;

    /// The timer announcements since the last call.
    std::vector<int> TakeTimers() { return std::exchange(timers, {}); }

private:
    std::vector<Subscription> _subscriptions;
};

} // namespace Testing
