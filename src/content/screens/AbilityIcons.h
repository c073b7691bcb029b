#pragma once

#include "engine/ui/Graphic.h"
#include "game/Prelude.h"

/// The abilities' drawn icons, white so that an image's colour tints them.
namespace Content::Icons {

/// A figure with its outlined double stepping out behind it.
SpritePtr Decoy();
/// An eye struck through.
SpritePtr Invisibility();
/// An open eye.
SpritePtr Reveal();
/// Rings spreading from a point.
SpritePtr Sphere();
/// A small screen with a play mark: watch an advertisement.
SpritePtr Advert();

} // namespace Content::Icons
