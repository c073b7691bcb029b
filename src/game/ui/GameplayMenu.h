#pragma once

#include "game/match/GameState.h"
#include "game/ui/UIWindow.h"

namespace UI {

/// The in-match controls: the hider's or the hunter's buttons by the human's role, the climb-down button while
/// climbing, and the whistle and settings buttons.
class GameplayMenu final : public UIWindow {
public:
    Handle<SceneObject> hiderButtonsContainer;
    Handle<SceneObject> hunterButtonsContainer;
    /// The climb-down control; shown only while the avatar climbs.
    Handle<SceneObject> crouchButton;

    /// Shows the group of `role` and hides the other.
    void UpdateRoleButtons(Vantro::PlayerRole role);
    void UpdateClimbingState(bool isClimbing);

    /// For the pose button: opens the pose window.
    void OnPoseButtonClicked();
    /// For the whistle button.
    void OnWhistleButtonClicked();
    /// For the settings button.
    void OnSettingsButtonClicked();

protected:
    void OnEnable() override;
};

} // namespace UI
