/*
 * Moves the virtual camera's offset from the hunter's input state. Ground contact with move input
 * sways it, leaving the ground is remembered, and the next contact starts a landing tween. While
 * that tween runs it alone drives the offset, since the sway is locked out until it ends.
 */
#include "game/hunter/CameraGlideEffect.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Tween.h"
#include "game/halvorn/HalvornInputs.h"

namespace {

/// The sway direction for a move input: sideways steps lean with the step, forward and back lean against it; 0 for
/// no input.
int SwayDirection(Vec2 move) {
    // Sideways input is tested first, so on a diagonal it decides the direction.
    if (move.x > 0)
        return 1;
    if (move.x < 0)
        return -1;
    if (move.y < 0)
        return 1;
    if (move.y > 0)
        return -1;
    return 0;
}

} // namespace

void CameraGlideEffect::OnUpdate() {
    const Halvorn::HalvornInputs* input = _input;
    if (!input || !cameraOffset)
        return;
    if (!input->IsGround) {
        _jumped = true;
        if (input->move == Vec2{})
            Sway(0);
        return;
    }
    // Reading and clearing in one step starts one landing for each time in the air.
    if (std::exchange(_jumped, false))
        StartLanding();
    const int direction = SwayDirection(input->move);
    if (direction != 0)
        Sway(direction);
}

void CameraGlideEffect::Sway(int direction) {
    if (!_allowMoveEffect)
        return;
    if (direction == 0) {
        SetOffset(SmoothDamp(Offset(), Vec3{}, _velocity, SettleTime, Time::Delta()));
        _time = 0;
        _startDirectionAvailable = true;
        return;
    }
    // Input picks the side only for the first step after settling; from then on the sway swaps
    // sides by itself.
    if (std::exchange(_startDirectionAvailable, false))
        _direction = direction;
    const float t = _time * speed;
    // With speed 2 and smoothTime 1.5 a phase lasts 0.75 s: e reaches 1 after 0.5 s and is back at
    // 0.5 when the side changes.
    const float e = PingPong(t, 1);
    SetOffset({-maxDistance * float(_direction) * e, -maxDistance * e, Offset().z});
    if (t >= smoothTime) {
        _time = 0;
        _direction = -_direction;
    }
    _time += Time::Delta();
}

void CameraGlideEffect::StartLanding() {
    _allowMoveEffect = false;
    // The sideways lean at touchdown is held through the tween, and only the height moves, ending
    // at 0.
    const Vec3 landed = Offset();
    Tween tween;
    tween
        .Animate(landed.y, maxY, jumpDurationStart, Ease::Linear,
                 [this, landed](float y) {
                     SetOffset({landed.x, y, landed.z});
                 })
        .Animate(maxY, 0, jumpDurationEnd, Ease::Linear,
                 [this, landed](float y) {
                     SetOffset({landed.x, y, landed.z});
                 })
        .Then([this] { _allowMoveEffect = true; });
    Play(std::move(tween));
}

Vec3 CameraGlideEffect::Offset() const {
    const VirtualCamera* camera = cameraOffset;
    return camera ? camera->offset : Vec3{};
}

void CameraGlideEffect::SetOffset(Vec3 offset) {
    if (VirtualCamera* camera = cameraOffset)
        camera->offset = offset;
}
