#pragma once

#include "game/Prelude.h"

#include <optional>

namespace Vantro {

/// Puts an avatar somewhere with its character controller switched off meanwhile, so that the move is a jump rather
/// than a walk. Without a rotation it keeps its own.
void PlaceAvatar(SceneObject& avatar, Vec3 position, std::optional<Quat> rotation = std::nullopt);

/// The same at a spawn point's position and rotation.
inline void PlaceAvatar(SceneObject& avatar, const SceneObject& spawnPoint) {
    PlaceAvatar(avatar, spawnPoint.Position(), spawnPoint.Rotation());
}

/// Switches an object that a scene may leave out on or off; nothing when it is missing.
inline void SetActiveIfPresent(SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace Vantro
