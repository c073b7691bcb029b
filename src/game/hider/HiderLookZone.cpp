#include "game/hider/HiderLookZone.h"

#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/hider/HiderDrawingMode.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/PlayerRoleManager.h"

namespace Vantro {
namespace {

bool HiderExists() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    return roles && roles->hiderPlayer;
}

bool HiderIsPicking() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    const SceneObject* hider = roles ? roles->hiderPlayer.Get() : nullptr;
    const HiderDrawingMode* drawing = hider ? hider->GetInChildren<HiderDrawingMode>(Inactive::Include) : nullptr;
    return drawing && drawing->isPipetteMode;
}

} // namespace

void HiderLookZone::OnStart() {
    FindCanvasInput();
    if (!mainCamera)
        mainCamera = Camera::Main();
}

void HiderLookZone::OnEnable() {
    LookZone::OnEnable();
    _hasRotatedThisDrag = false;
}

void HiderLookZone::OnDisable() {
    LookZone::OnDisable();
    _isCameraRotating = false;
}

void HiderLookZone::OnUpdate() {
    LookZone::OnUpdate();
    _isCameraRotating = IsTracking();
}

void HiderLookZone::OnRotationStarted() {
    if (_hasRotatedThisDrag || !HiderExists())
        return;
    _hasRotatedThisDrag = true;
    Analytics::GameAnalyticsEvents::SendMechanicCameraRotated();
}

void HiderLookZone::OnAllReleased() {
    _hasRotatedThisDrag = false;
}

const Camera* HiderLookZone::RayCamera() const {
    if (const Camera* camera = mainCamera)
        return camera;
    return Camera::Main();
}

bool HiderLookZone::IsRaycastLocationValid(Vec2 screenPoint) const {
    if (HiderIsPicking())
        return false;
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y))
        return true;
    const float width = Screen::Exists() ? float(Screen::Get().size.x) : 0;
    const float strip = EdgeStripShare * width;
    if (screenPoint.x < strip || screenPoint.x > width - strip || !RayCamera())
        return true;
    return !IsOverPaintedBody(screenPoint);
}

bool HiderLookZone::IsOverPaintedBody(Vec2 screenPoint) const {
    const Ray ray = RayCamera()->ScreenPointToRay(screenPoint);
    const std::vector<RayHit> hits = Physics::SphereCastAll(ray, hitBufferRadius, Infinity);
    return std::ranges::any_of(hits, [](const RayHit& hit) { return hit.Object().Get<HiderTexturePainter>(); });
}

} // namespace Vantro
