#pragma once

#include "game/Prelude.h"
#include "game/match/GameState.h"

namespace Content {

/// The buttons of the two abilities of `role`, in a column at the right edge of `group`, above the whistle.
void BuildAbilityButtons(SceneObject& group, Vantro::PlayerRole role);

} // namespace Content
