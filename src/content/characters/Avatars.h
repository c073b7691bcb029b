#pragma once

#include "content/characters/ClayBody.h"

namespace Content {

/// The clay body of a third-person character below its root `root`: the figure, the animation controller on the root
/// that drives it, and on "Body" the posed mesh collider that rays and triggers meet but that blocks no movement. The
/// human hider and the hider bots share it.
ClayBody::Figure AddHiderBody(SceneObject& root);

/// The human hider, a root that starts inactive with its feet at the origin: the clay figure on the "Player" layer
/// with its capsule, device input, input state, third-person controller with the pose capsules, poses, whistle and
/// sounds, and "CameraTarget", the point its camera orbits.
SceneObject& BuildHiderAvatar();

/// The human hunter, a root that starts inactive: an orange-suited figure in a cap and goggles, a paint tank on its
/// back and the paint gun in its hand, seen in first person through "CameraTarget", which carries the gun view.
SceneObject& BuildHunterAvatar();

/// The hunter's figure and gear below `root`, for the human hunter and the hunter bots alike.
ClayBody::Figure AddHunterBody(SceneObject& root);

} // namespace Content
