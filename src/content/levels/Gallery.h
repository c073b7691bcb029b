#pragma once

#include "content/levels/LevelLayout.h"
#include "game/match/GameSettings.h"

#include <array>

namespace Content {

/// The Gallery's scenery: a bright art hall of coloured walls hung with bold abstract canvases, white plinths with
/// sculptures, big floor sculptures and benches, with the lobby dome and the hunters' waiting room beside it. Call it
/// while a scene is being built.
LevelLayout BuildGalleryScenery();

/// The insides of the Gallery's three sealed places: the lobby dome, the hunters' waiting room and the game zone.
std::array<Bounds, 3> GalleryPlaces();

/// The rules of a Gallery match.
Vantro::GameSettingsPtr GallerySettings();

/// The whole Gallery scene: the scenery, its match and its interface.
void BuildGallery();

} // namespace Content
