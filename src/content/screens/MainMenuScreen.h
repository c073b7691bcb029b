#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

#include <span>
#include <string>
#include <vector>

namespace UI {
class UIManager;
}

namespace Content {

/// A level as the main menu offers it.
struct LevelCard {
    /// Index of the level's scene.
    int sceneIndex = 1;
    /// Key of the level's name in the text tables.
    std::string nameKey;
    /// The picture rendered from the level, under the game's assets.
    std::string pictureFile;
    /// Shown on the level's button instead of the picture file when set.
    TexturePtr picture;
};

/// The playable levels, in the order the menu shows them.
std::span<const LevelCard> DefaultLevelCards();

/// Builds the main menu: the title, Play (also Enter) loading scene 1, a picture button per level and the settings
/// window, under a UIManager whose default window is a plain one, with the scene's texts and audio manager.
UI::UIManager& BuildMainMenuScreen(std::span<const LevelCard> levels = DefaultLevelCards());

} // namespace Content
