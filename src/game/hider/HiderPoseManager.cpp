/*
 * Subscribes to the bus's pose events once, at start, and passes each on to the animation
 * controller. Without a bus at that moment nothing is subscribed, and without a controller an
 * event is ignored.
 */
#include "game/hider/HiderPoseManager.h"

#include "game/shell/GameManager.h"

namespace Vantro::Hider {

void HiderPoseManager::OnStart() {
    EventManager* bus = Bus();
    if (!bus)
        return;
    Keep(bus->OnPoseSelected.Subscribe(*this, &HiderPoseManager::HandlePoseSelected));
    Keep(bus->OnPoseCleared.Subscribe(*this, &HiderPoseManager::HandlePoseCleared));
}

void HiderPoseManager::HandlePoseSelected(const std::string& poseStateName) {
    if (animationController)
        animationController->Hide(poseStateName);
}

void HiderPoseManager::HandlePoseCleared() {
    if (animationController)
        animationController->StopHiding();
}

} // namespace Vantro::Hider
