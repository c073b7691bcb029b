#pragma once

#include "game/Prelude.h"

namespace UI {
class UIManager;
}

namespace Content {

/// Builds a level's interface: the gameplay menu (the default window), the settings window and the loading window
/// under a UIManager, the match HUD beside them, and the scene's texts and audio manager.
UI::UIManager& BuildLevelUI();

} // namespace Content
