#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

#include <filesystem>

namespace Content {

/// The folder of the game's committed images.
std::filesystem::path AssetFolder();

/// A level's picture for its button in the menu: the one rendered from the level and kept as `file` under the assets,
/// or, with a warning, the drawn one when that file is missing or unreadable.
TexturePtr LoadLevelPicture(int sceneIndex, const std::filesystem::path& file);

/// A drawn postcard of a level for its button in the menu: its colours and a hint of what stands in it.
TexturePtr DrawLevelPicture(int sceneIndex);

/// The main menu's backdrop: a sky with soft confetti in the palette.
TexturePtr DrawMenuBackdrop();

} // namespace Content
