#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

namespace Content {

/// A drawn postcard of a level for its button in the menu: its colours and a hint of what stands in it.
TexturePtr DrawLevelPicture(int sceneIndex);

/// The main menu's backdrop: a sky with soft confetti in the palette.
TexturePtr DrawMenuBackdrop();

} // namespace Content
