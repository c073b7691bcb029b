/*
 * Works out where virtual cameras stand and passes the result to a real camera. In each step the
 * brain asks the rig for the live camera, has it place itself, mixes its shot with the earlier
 * view while a blend runs, and writes the outcome to its own object. Placing follows the target,
 * shortens the distance at obstacles and hides the body when the view comes too close. The shot
 * last shown is kept, since the next blend starts from it.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

/// A blend this close to its end is over; frame times never add up to its duration exactly.
constexpr float BlendEndTolerance = 1e-4F;

/// How much of the way an exponential ease covers in `seconds`, the same at any frame rate.
float EaseFactor(float seconds, float time) {
    // The shares left over multiply, so two steps of 0.1 seconds end where one of 0.2 does. A time
    // of 0 covers the whole way at once.
    return time > 0 ? 1 - std::exp(-seconds / time) : 1;
}

/// Slow at both ends.
float EaseInOut(float t) {
    return t * t * (3 - 2 * t);
}

CameraShot Blend(const CameraShot& from, const CameraShot& to, float weight) {
    return {Lerp(from.position, to.position, weight), Slerp(from.rotation, to.rotation, weight),
            Lerp(from.fieldOfView, to.fieldOfView, weight)};
}

} // namespace

void VirtualCamera::Place(float seconds, bool snap) {
    // Several brains, or both ends of a blend, may ask in one frame; easing again would move the
    // camera too far. The first caller's `snap` holds for that frame.
    if (_isPlaced && _placedFrame == Time::Frame())
        return;
    const SceneObject* target = follow.Get();
    if (!target) {
        ShowBody();
        _shot = {Object().Position(), Object().Rotation(), fieldOfView};
    } else {
        const bool jumps = snap || !_isPlaced;
        _followed = jumps ? target->Position() : Lerp(_followed, target->Position(), EaseFactor(seconds, damping));

        Quat rotation = Object().Rotation();
        Vec3 pivot = _followed;
        if (body == CameraBody::ThirdPersonFollow) {
            const float roll = ToEuler(Object().LocalRotation()).z;
            rotation = target->Rotation() * AngleAxis(roll, Axis::Forward);
            // Turned by the target's yaw alone, so the pivot does not swing when the target looks
            // up or down.
            pivot += FromEuler({0, target->Yaw(), 0}) * shoulderOffset;
        }
        const Vec3 back = rotation * -Axis::Forward;
        // With a distance of 4 and a wall at 1.5, the camera is at 1.5 at once. When the wall is
        // gone, a frame of 0.03 seconds with a recovery time of 0.3 covers about 9.5% of the gap,
        // to about 1.74.
        const float reach = Reach(pivot, back, std::max(distance, 0.0F));
        // In at once, so the view never shows the inside of a wall; out gently, so it does not pump.
        _pulledDistance =
            jumps || reach < _pulledDistance ? reach : Lerp(_pulledDistance, reach, EaseFactor(seconds, recoveryTime));
        _shot = {pivot + back * _pulledDistance + rotation * offset, rotation, fieldOfView};
        UpdateHiddenBody(glm::distance(_shot.position, pivot));
    }
    _isPlaced = true;
    _placedFrame = Time::Frame();
}

float VirtualCamera::Reach(Vec3 pivot, Vec3 back, float wanted) const {
    if (wanted <= 0 || obstacles == LayerMask{})
        return wanted;
    const QueryFilter filter{.layers = obstacles, .triggers = Triggers::Ignore};
    const std::optional<RayHit> hit =
        Physics::SphereCast({pivot, back}, std::max(obstacleRadius, 0.0F), wanted, filter);
    return hit ? std::clamp(hit->distance, 0.0F, wanted) : wanted;
}

void VirtualCamera::UpdateHiddenBody(float nearness) {
    SceneObject* body = hiddenBody.Get();
    const bool isNear = body && nearness < hideBodyDistance;
    if (!isNear) {
        ShowBody();
        return;
    }
    if (IsHidingBody())
        return;
    for (Renderer* renderer : body->GetAllInChildren<Renderer>()) {
        // Renderers that were already off are not recorded, so ShowBody will not switch them on.
        if (!renderer->IsEnabled())
            continue;
        renderer->SetEnabled(false);
        _hiddenRenderers.emplace_back(renderer);
    }
}

void VirtualCamera::ShowBody() {
    // The exchange empties the list first, so a repeated call does nothing; renderers that no
    // longer exist are skipped.
    for (const Handle<Renderer>& handle : std::exchange(_hiddenRenderers, {}))
        if (Renderer* renderer = handle.Get())
            renderer->SetEnabled(true);
}

void CameraBrain::Step(float seconds) {
    VirtualCamera* live = CameraRig::Get().Live();
    if (live != _live.Get()) {
        VirtualCamera* previous = _live.Get();
        _live = live;
        // Before anything has been shown there is no view to blend from, so the first camera
        // appears at once.
        if (live && _hasShown && defaultBlend.style != CameraBlend::Style::Cut && defaultBlend.duration > 0)
            StartBlend(previous);
        else
            _blendDuration = 0;
    }
    if (!live)
        return;
    const bool isCut = defaultBlend.style == CameraBlend::Style::Cut;
    live->Place(seconds, isCut);
    CameraShot shot = live->Shot();
    if (_blendDuration > 0) {
        _blendElapsed += seconds;
        const float t = _blendElapsed >= _blendDuration - BlendEndTolerance ? 1 : _blendElapsed / _blendDuration;
        VirtualCamera* from = _from.Get();
        // The old camera keeps moving during the blend. Once it is disabled or gone, its last shot
        // stands in for it.
        if (from && from->IsActiveAndEnabled()) {
            from->Place(seconds, isCut);
            _fromShot = from->Shot();
        }
        shot = Blend(_fromShot, shot, EaseInOut(t));
        if (t >= 1)
            _blendDuration = 0;
    }
    Show(shot);
}

void CameraBrain::StartBlend(VirtualCamera* from) {
    // A blend that cuts into another starts from the view shown now, so the picture never jumps.
    const bool isInterrupting = _blendDuration > 0;
    // Without a camera to follow, the start stays fixed at the view shown last.
    _from = isInterrupting ? nullptr : from;
    _fromShot = _shown;
    _blendElapsed = 0;
    _blendDuration = defaultBlend.duration;
}

void CameraBrain::Show(const CameraShot& shot) {
    Object().SetPosition(shot.position);
    Object().SetRotation(shot.rotation);
    if (Camera* camera = Object().Get<Camera>())
        camera->fieldOfView = shot.fieldOfView;
    _shown = shot;
    _hasShown = true;
}

} // namespace Engine
