#pragma once

#include "game/ui/UIWindow.h"

namespace UI {

/// The pose window: each button takes the pose whose animator state it names, one clears the pose, and each closes
/// the window.
class SelectPoseMenu final : public UIWindow {
public:
    /// Announces the pose on the bus and closes the window; nothing without the game manager and its bus.
    void SelectPose(const std::string& poseStateName);
    /// Announces that the pose is left, and closes the window; nothing without the bus.
    void ClearPose();
    /// Closes the window.
    void OnCloseButtonClicked();
};

} // namespace UI
