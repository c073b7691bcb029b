#pragma once

#include "game/Prelude.h"

namespace Content {

/// The object that lives for the whole run: the game manager with its bus, the scene loader and the analytics
/// starters. Every scene builds one, so that any scene can be the first; the copy in a later scene removes itself.
SceneObject& BuildPersistentRoot();

/// The services kept for the whole run, each on an object of its own: the ad service with its consent, the
/// attribution bridge and the update check. A later scene's copies remove themselves.
void BuildPersistentServices();

/// The scene's own ability-charges store, which every scene needs exactly one of.
SceneObject& BuildSceneData();

} // namespace Content
