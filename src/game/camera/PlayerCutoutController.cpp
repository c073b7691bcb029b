/*
 * Casts a ray from the main camera toward the hole's centre each frame, chooses the full or zero
 * radius by whether something foreign is in the way, and eases the radius there before handing it
 * to the shaders. The radius carries over from frame to frame, so the hole opens and closes
 * gradually. For a hunter no ray is cast and an open hole only shrinks; disabling shuts it at
 * once.
 */
#include "game/camera/PlayerCutoutController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/match/PlayerRoleManager.h"

namespace Vantro {

void PlayerCutoutController::OnUpdate() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (roles && roles->currentRole == PlayerRole::Hunter) {
        Close();
        return;
    }
    if (!targetPlayer && roles && roles->hiderPlayer)
        targetPlayer = roles->hiderPlayer;
    SceneObject* target = targetPlayer;
    const Camera* camera = Camera::Main();
    if (!target || !camera)
        return;
    const Vec3 center = target->PointToWorld(offset);
    const Vec3 eye = camera->Object().Position();
    const Vec3 toCenter = center - eye;
    // A camera closer than the shortfall casts no ray, and the hole closes.
    const float reach = glm::length(toCenter) - RayShortfall;
    bool blocked = false;
    // Triggers hide nothing: the hunter platform's volume around the hider would otherwise open the hole.
    const QueryFilter obstacles{.layers = obstacleLayer, .triggers = Triggers::Ignore};
    // All hits are gone through because the ray may also meet the character's own colliders, which
    // share its root and do not count.
    if (reach > 0)
        for (const RayHit& hit : Physics::RaycastAll({eye, Normalized(toCenter)}, reach, obstacles))
            if (&hit.Object().Root() != &target->Root()) {
                blocked = true;
                break;
            }
    const float wanted = blocked ? maxCutoutRadius : 0.0F;
    // Clamping keeps a long frame from overshooting: at speed 10, a frame of 0.02 s covers a fifth
    // of the gap, and one of 0.1 s or more covers all of it.
    _currentRadius = Lerp(_currentRadius, wanted, Clamp01(smoothSpeed * Time::Delta()));
    Publish(center);
}

void PlayerCutoutController::Close() {
    if (_currentRadius <= ClosedRadius)
        return;
    _currentRadius = Lerp(_currentRadius, 0.0F, Clamp01(smoothSpeed * Time::Delta()));
    if (Graphics::Exists())
        Graphics::Get().SetGlobal(ShaderGlobal::CutoutRadius, Vec4{_currentRadius});
}

void PlayerCutoutController::Publish(Vec3 center) const {
    if (!Graphics::Exists())
        return;
    Graphics::Get().SetGlobal(ShaderGlobal::CutoutCenter, Vec4{center, 0});
    Graphics::Get().SetGlobal(ShaderGlobal::CutoutRadius, Vec4{_currentRadius});
}

void PlayerCutoutController::OnDisable() {
    _currentRadius = 0;
    if (Graphics::Exists())
        Graphics::Get().SetGlobal(ShaderGlobal::CutoutRadius, Vec4{0});
}

} // namespace Vantro
