#pragma once

#include "game/Prelude.h"

namespace Content {

/// The object that lives for the whole run: the game manager with its bus, the scene loader and the analytics
/// starters. Every scene builds one, so that any scene can be the first; the copy in a later scene removes itself.
SceneObject& BuildPersistentRoot();

/// The scene's own ability-charges store, which every scene needs exactly one of.
SceneObject& BuildSceneData();

} // namespace Content
