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

/// Painted bodies are characters: only their layers are searched, and the level's meshes are left out.
constexpr LayerMask CharacterLayers = LayerMask::Of(Layer::Player, Layer::Bot);
/// Rays on each ring around the pointer's ray that stand for the buffer around the body.
constexpr int BufferRaysPerRing = 8;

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
    // The answer is asked for several times a frame at the same point.
    if (_cachedFrame == Time::Frame() && _cachedPoint == screenPoint)
        return _cachedAnswer;
    _cachedFrame = Time::Frame();
    _cachedPoint = screenPoint;
    _cachedAnswer = IsAnyRayOnPaintedBody(RayCamera()->ScreenPointToRay(screenPoint));
    return _cachedAnswer;
}

bool HiderLookZone::IsAnyRayOnPaintedBody(const Ray& ray) const {
    // The volume a sphere sweeps along the ray is a tube of its radius: rays along its axis and two rings of its wall
    // find the same bodies, at a small share of what sweeping a sphere past every triangle of a body costs.
    const Vec3 side = std::abs(ray.direction.y) > 0.99F ? Axis::Right : Axis::Up;
    const Vec3 right = glm::normalize(glm::cross(side, ray.direction));
    const Vec3 up = glm::cross(ray.direction, right);
    const auto hitsBody = [](const Ray& each) {
        const std::vector<RayHit> hits = Physics::RaycastAll(each, Infinity, {.layers = CharacterLayers});
        return std::ranges::any_of(hits, [](const RayHit& hit) { return hit.Object().Get<HiderTexturePainter>(); });
    };
    if (hitsBody(ray))
        return true;
    for (const float share : {0.5F, 1.0F})
        for (int i = 0; i < BufferRaysPerRing; ++i) {
            const float angle = 2 * Pi * float(i) / float(BufferRaysPerRing);
            const Vec3 offset = share * hitBufferRadius * (std::cos(angle) * right + std::sin(angle) * up);
            if (hitsBody({ray.origin + offset, ray.direction}))
                return true;
        }
    return false;
}

} // namespace Vantro
