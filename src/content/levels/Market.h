#pragma once

#include "content/levels/LevelLayout.h"
#include "game/match/GameSettings.h"

#include <array>

namespace Content {

/// The Market's scenery: a covered market hall of brick and tile with fruit stalls under striped awnings, stacked
/// crates, barrels and a fountain, with the lobby dome and the hunters' waiting room beside it. Call it while a scene
/// is being built.
LevelLayout BuildMarketScenery();

/// The insides of the Market's three sealed places: the lobby dome, the hunters' waiting room and the game zone.
std::array<Bounds, 3> MarketPlaces();

/// The rules of a Market match.
Vantro::GameSettingsPtr MarketSettings();

/// The whole Market scene: the scenery, its match and its interface.
void BuildMarket();

} // namespace Content
