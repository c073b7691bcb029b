#include "game/match/AvatarPlacement.h"

#include "engine/physics/CharacterController.h"
#include "game/halvorn/ThirdPersonController.h"

namespace Vantro {

void PlaceAvatar(SceneObject& avatar, Vec3 position, std::optional<Quat> rotation) {
    CharacterController* controller = avatar.Get<CharacterController>();
    const bool wasEnabled = controller && controller->IsEnabled();
    if (wasEnabled)
        controller->SetEnabled(false);
    avatar.SetPosition(position);
    if (rotation)
        avatar.SetRotation(*rotation);
    // The view turns with a placed body, so that it starts looking the way the spawn point faces.
    if (auto* thirdPerson = avatar.Get<Halvorn::ThirdPersonController>(); thirdPerson && rotation)
        thirdPerson->AlignCameraWithBody();
    if (wasEnabled)
        controller->SetEnabled(true);
}

} // namespace Vantro
