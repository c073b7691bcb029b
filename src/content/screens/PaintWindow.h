#pragma once

#include "game/Prelude.h"

namespace UI {
class GameplayMenu;
class PaintModeMenu;
class UIManager;
} // namespace UI

namespace Content {

/// Builds the painting window under the windows' root `root`: a card on the right with the current colour, the
/// colours found around the hider, the palette, the wheel with its brightness slider, the pipette, the brush size and
/// the pose button, leaving the body in the middle of the screen clear. Adds the colour scanner to `root`, and to the
/// gameplay menu the hider's paint button, which E presses. The window finds the human hider's drawing mode itself.
UI::PaintModeMenu& BuildPaintWindow(SceneObject& root, UI::UIManager& manager, UI::GameplayMenu& menu);

} // namespace Content
