#pragma once

#include "game/Prelude.h"

namespace UI {
class GameplayMenu;
class SelectPoseMenu;
class UIManager;
} // namespace UI

namespace Content {

/// Builds the pose window under `parent`, the window manager's object: a card of buttons that each show and take a
/// pose, one that stands up again and one that closes it. It also puts the button that opens it on the gameplay
/// window `gameplay`, among the hider's controls, with the key G and the gamepad's Y.
UI::SelectPoseMenu& BuildPoseWindow(SceneObject& parent, UI::GameplayMenu& gameplay);

} // namespace Content
