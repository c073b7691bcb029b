#pragma once

#include "engine/render/Material.h"
#include "game/Prelude.h"

/// What the human's abilities are made of: their components on the two avatars, the decoy and the reveal sphere, and
/// the looks they put on bodies.
namespace Content::AbilityKit {

/// The hider's decoy and invisibility, on the hider avatar `hider`, whose body is below `visualRoot`.
void AddHiderAbilities(SceneObject& hider, SceneObject& visualRoot);
/// The hunter's reveal and sphere, on the hunter avatar.
void AddHunterAbilities(SceneObject& hunter);

/// A running clay figure whose body object is named as the hider's, so that it can wear the hider's paint.
ObjectTemplate DecoyTemplate();
/// A sphere 1 m across with a trigger collider, that the hunter's ability grows.
ObjectTemplate RevealSphereTemplate();

/// A faint glassy shimmer: all that is left to see of an invisible hider.
const MaterialPtr& InvisibleMaterial();
/// A glowing orange drawn over the walls: a revealed hider.
const MaterialPtr& RevealMaterial();

} // namespace Content::AbilityKit
