#include "game/match/AvatarPlacement.h"

#include "engine/physics/CharacterController.h"

namespace Vantro {

void PlaceAvatar(SceneObject& avatar, Vec3 position, std::optional<Quat> rotation) {
    CharacterController* controller = avatar.Get<CharacterController>();
    const bool wasEnabled = controller && controller->IsEnabled();
    if (wasEnabled)
        controller->SetEnabled(false);
    avatar.SetPosition(position);
    if (rotation)
        avatar.SetRotation(*rotation);
    if (wasEnabled)
        controller->SetEnabled(true);
}

} // namespace Vantro
