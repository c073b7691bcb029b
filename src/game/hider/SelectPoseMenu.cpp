/*
 * Turns the pose window's buttons into bus events: the event is raised first, then the change is
 * counted and the window closed. Clearing counts as a pose change too. Without a bus, both pose
 * actions return early and the window stays open.
 */
#include "game/hider/SelectPoseMenu.h"

#include "game/analytics/GameAnalyticsEvents.h"
#include "game/shell/GameManager.h"
#include "game/ui/UIManager.h"

namespace UI {
namespace {

void CloseWindow() {
    if (UIManager* manager = UIManager::Instance())
        manager->CloseCurrentWindow();
}

} // namespace

void SelectPoseMenu::SelectPose(const std::string& poseStateName) {
    EventManager* bus = Bus();
    if (!bus)
        return;
    bus->OnPoseSelected.Raise(poseStateName);
    Vantro::Analytics::GameAnalyticsEvents::SendMechanicPoseChanged();
    CloseWindow();
}

void SelectPoseMenu::ClearPose() {
    EventManager* bus = Bus();
    if (!bus)
        return;
    bus->OnPoseCleared.Raise();
    Vantro::Analytics::GameAnalyticsEvents::SendMechanicPoseChanged();
    CloseWindow();
}

void SelectPoseMenu::OnCloseButtonClicked() {
    CloseWindow();
}

} // namespace UI
