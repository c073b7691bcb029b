#pragma once

#include "game/Prelude.h"

namespace Content {

/// The human's two bodies until the real characters exist: simple clay figures on the "Player" layer, with their
/// feet at the origin. Each is a root that starts inactive; the role manager shows one at a time.
SceneObject& BuildHiderPlaceholder();
SceneObject& BuildHunterPlaceholder();

} // namespace Content
