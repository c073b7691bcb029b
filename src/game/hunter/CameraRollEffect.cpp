/*
 * Eases the view's roll toward a target set by the strafe keys.
 */
#include "game/hunter/CameraRollEffect.h"

#include "engine/input/Input.h"

void CameraRollEffect::OnUpdate() {
    float steer = 0;
    // Phones have no keyboard, and their roll stays level.
    if (Input::Exists() && !Input::Get().HasTouchscreen()) {
        const Input& input = Input::Get();
        const bool right = input.IsHeld(Key::D) || input.IsHeld(Key::Right);
        const bool left = input.IsHeld(Key::A) || input.IsHeld(Key::Left);
        steer = float(right) - float(left);
    }
    // Right alone gives -10 degrees at the default amount, left alone 10, and both together cancel
    // to 0.
    _targetRoll = -rollAmount * steer;
    _currentRoll = SmoothDamp(_currentRoll, _targetRoll, _rollVelocity, smoothTime, Time::Delta());
    if (SceneObject* camera = virtualCamera) {
        // Pitch and yaw are read back and kept, so only the roll is replaced.
        const Vec3 euler = ToEuler(camera->LocalRotation());
        camera->SetLocalRotation(FromEuler({euler.x, euler.y, _currentRoll}));
    }
}
