#pragma once

#include "game/Prelude.h"

/// Rolls the first-person view while a strafe key is held on a keyboard.
class CameraRollEffect final : public Component {
public:
    /// The object of the virtual camera that is rolled.
    Handle<SceneObject> virtualCamera;
    /// Degrees at full strafe.
    float rollAmount = 10;
    float smoothTime = 0.2F;

    float CurrentRoll() const { return _currentRoll; }

private:
    void OnUpdate() override;

    float _currentRoll = 0;
    float _targetRoll = 0;
    float _rollVelocity = 0;
};
