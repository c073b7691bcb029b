/*
 * Whistles on either of two triggers, an input flag polled each update or a request on the bus.
 * Both lead to the same method, which needs neither a sound source nor a bus to do the rest of its
 * work.
 */
#include "game/hider/WhistleController.h"

#include "game/analytics/GameAnalyticsEvents.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

namespace Vantro {

void WhistleController::OnStart() {
    _inputs = Object().GetInParents<Halvorn::HalvornInputs>();
    _localAudio = Object().GetInChildren<Audio::LocalAudioSource>();
    if (!_localAudio)
        _localAudio = Object().GetInParents<Audio::LocalAudioSource>();
    if (EventManager* bus = Bus())
        Keep(bus->OnWhistleRequested.Subscribe(*this, &WhistleController::Whistle));
}

void WhistleController::OnUpdate() {
    if (!_inputs || !_inputs->whistle)
        return;
    // Left set, the flag would whistle again on every update.
    _inputs->whistle = false;
    Whistle();
}

void WhistleController::Whistle() {
    if (_localAudio)
        _localAudio->PlayWhistle();
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    // Compares scene roots, so this component may sit anywhere below the hider. Another body's
    // whistle is still heard and announced, only not counted.
    if (roles && roles->hiderPlayer.Get() == &Object().Root())
        Analytics::GameAnalyticsEvents::SendMechanicWhistled();
    if (EventManager* bus = Bus())
        bus->OnWhistle.Raise(Object().Position());
}

} // namespace Vantro
