#pragma once

#include "engine/ui/Graphic.h"
#include "game/Prelude.h"

namespace Content {

/// A picture of the clay figure holding the animator state `pose`, seen from the front and a little to the side: a
/// white, softly shaded figure on a clear ground, for the pose window's buttons. Made once per pose.
SpritePtr PosePicture(std::string_view pose);

} // namespace Content
