/*
 * Subscribes to five bus events and appends each announcement to a list of its own, in order of
 * arrival.
 */
#include "support/game/BusRecorder.h"

#include <stdexcept>

namespace Testing {

BusRecorder::BusRecorder() {
    // Without a bus it throws here, before a test could mistake empty lists for silence.
    EventManager* bus = Bus();
    if (!bus)
        throw std::logic_error("BusRecorder needs a GameManager with its bus");
    // The handlers write through `this`, so the recorder must stay at its address while
    // subscribed.
    _subscriptions.push_back(bus->OnGameStateChanged.Subscribe([this](Vantro::GameState s) { states.push_back(s); }));
    _subscriptions.push_back(bus->OnTimerUpdated.Subscribe([this](int seconds) { timers.push_back(seconds); }));
    _subscriptions.push_back(bus->OnRoleChanged.Subscribe([this](Vantro::PlayerRole r) { roles.push_back(r); }));
    _subscriptions.push_back(bus->OnGameOver.Subscribe([this](bool huntersWon) { gameOvers.push_back(huntersWon); }));
    _subscriptions.push_back(bus->OnPlayerCaught.Subscribe(
        [this](const std::string& nickname, bool isLocal) { caught.emplace_back(nickname, isLocal); }));
}

} // namespace Testing
