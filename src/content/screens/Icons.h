#pragma once

#include "engine/ui/Graphic.h"
#include "game/Prelude.h"

/// Drawn icons, white so that an image's colour tints them.
namespace Content::Icons {

SpritePtr Gear();
SpritePtr Whistle();
SpritePtr ArrowDown();
SpritePtr Close();
SpritePtr Play();
SpritePtr Speaker();
SpritePtr House();
/// A round-headed figure: the hiders' badge.
SpritePtr Figure();
/// A figure behind a crosshair: the hunters' badge.
SpritePtr Crosshair();
/// The menu's mascot: a clay figure half painted in the palette's stripes, as a hider blends into a wall.
SpritePtr Mascot();
/// A soft drop shadow for a rounded shape.
SpritePtr Shadow();

} // namespace Content::Icons
