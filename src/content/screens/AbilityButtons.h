#pragma once

#include "game/Prelude.h"

namespace UI {
class GameplayMenu;
}

namespace Content {

/// The buttons of each role's two abilities, in a row above the left thumb's stick. Each role's group of controls
/// becomes a full-screen group that holds what it held before and these buttons, so that they come and go with the
/// role.
void AddAbilityButtons(UI::GameplayMenu& menu);

} // namespace Content
