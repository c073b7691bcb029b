#pragma once

#include "content/levels/LevelMatch.h"
#include "game/match/GameSettings.h"
#include "support/game/GameTestApp.h"

namespace Testing {

/// Short phases, so that a whole match takes seconds of stepped time, and no bots.
Vantro::GameSettings QuickSettings();

/// A level with no scenery but a floor: a platform object and spawn points far apart. Call it while a scene is being
/// built.
Content::LevelLayout BareLayout();

/// Makes a level's scenery while its scene is built, and describes it.
using LayoutBuilder = std::function<Content::LevelLayout()>;

/// Makes the one scene "TestLevel" of the persistent root, the scene's data and BuildLevelMatch over what `layout`
/// builds, loads it and steps into it. The match of the latest load is in the returned record.
std::shared_ptr<Content::LevelMatch> LoadMatchScene(TestApp& app, Vantro::GameSettings settings = QuickSettings(),
                                                    LayoutBuilder layout = BareLayout);

} // namespace Testing
