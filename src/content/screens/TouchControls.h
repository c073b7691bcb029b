#pragma once

#include "game/Prelude.h"

namespace Content {

/// The match screen's touch controls, under everything else in `window`: the look zone over the whole screen, the
/// floating stick on the left, and the jump, dash and fire buttons on the right, all bound to a bridge on `canvas`,
/// which stays active whatever window is open. The climb-down button `climbDown` gets its held output too.
void BuildTouchControls(SceneObject& canvas, SceneObject& window, SceneObject& climbDown);

} // namespace Content
