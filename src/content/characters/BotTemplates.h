#pragma once

#include "game/Prelude.h"

namespace Content {

/// A hider bot: the clay figure with the same controller, animation, painter, sounds and name tag as the human hider,
/// and a bot brain on top. Built inactive, with its feet at the origin, for the bot manager to place.
SceneObject& BuildHiderBot();

/// A hunter bot: the same body in a hunter's suit, with a paint gun in its hand and a gaze that follows its target.
SceneObject& BuildHunterBot();

} // namespace Content
