#pragma once

#include "game/Prelude.h"

namespace UI {
class SettingMenu;
}

namespace Content {

/// Builds the settings window under `parent`, the window manager's object. In a level it offers the way back to the
/// main menu too.
UI::SettingMenu& BuildSettingsWindow(SceneObject& parent, bool inLevel);

/// Builds the window shown while a scene loads or the roles are drawn.
void BuildLoadingWindow(SceneObject& parent);

} // namespace Content
