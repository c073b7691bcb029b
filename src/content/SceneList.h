#pragma once

#include "engine/scene/Scene.h"
#include "game/Prelude.h"

namespace Content {

/// The scenes by index: 0 is the main menu, and each level follows.
std::vector<SceneDefinition> GameScenes();

} // namespace Content
