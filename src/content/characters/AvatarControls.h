#pragma once

#include "game/Prelude.h"

class FirstPersonController;
namespace Halvorn {
class ThirdPersonController;
}

namespace Content {

/// What bodies stand on, and what they can climb: the level's geometry, and not the outer shells of its places.
inline constexpr LayerMask StandOnLayers = LayerMask::Of(Layer::Level, Layer::Shell);
inline constexpr LayerMask ClimbLayers = LayerMask::Of(Layer::Level);

/// The hunter's ground check keeps within the sides of its 0.3 m capsule: the default 0.5 m sphere also touches walls,
/// and a hunter tapping jump against one would climb out of any room.
inline constexpr float HunterGroundCheckRadius = 0.28F;

/// Completes the human hider's controls with whatever its template lacks: the device input with its look gains, the
/// input state and the third-person controller orbiting `cameraTarget`. The avatar must still be inactive.
Halvorn::ThirdPersonController& UseHiderControls(SceneObject& avatar, SceneObject& cameraTarget);
/// The same for the human hunter and its first-person controller, which pitches `cameraTarget`.
FirstPersonController& UseHunterControls(SceneObject& avatar, SceneObject& cameraTarget);

/// The hider camera's zoom, driven by the avatar's input state.
void AddHiderCameraHelpers(SceneObject& camera, SceneObject& avatar);
/// The hunter camera's walking sway, landing bob and strafe roll.
void AddHunterCameraEffects(SceneObject& camera, SceneObject& avatar);
/// The see-through hole around the human hider.
void AddPlayerCutout();

} // namespace Content
