#pragma once

#include "content/levels/LevelLayout.h"
#include "game/match/GameSettings.h"

#include <array>

namespace Content {

/// The Playroom's scenery: a giant child's room of toy blocks, books, a rug, a train and cushions, with the lobby dome
/// and the hunters' waiting room beside it. Call it while a scene is being built.
LevelLayout BuildPlayroomScenery();

/// The insides of the Playroom's three sealed places: the lobby dome, the hunters' waiting room and the game zone.
std::array<Bounds, 3> PlayroomPlaces();

/// The rules of a Playroom match.
Vantro::GameSettingsPtr PlayroomSettings();

/// The whole Playroom scene: the scenery, its match and its interface.
void BuildPlayroom();

} // namespace Content
