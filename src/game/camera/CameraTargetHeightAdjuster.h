#pragma once

#include "game/Prelude.h"

namespace Vantro {

/// Keeps the camera's follow target at a bone's height, so that the camera follows the body down into a low pose.
class CameraTargetHeightAdjuster final : public Component {
public:
    /// The smoothing time never goes below this.
    static constexpr float MinSmoothTime = 0.0001F;

    /// Such as the spine or hips.
    Handle<SceneObject> targetBone;
    /// The camera rig's follow target, a child of the character.
    Handle<SceneObject> cameraTarget;
    /// Added to the bone's height.
    float heightOffset = 0;
    /// Against animation jitter, s.
    float smoothTime = 0.2F;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    float _currentY = 0;
    float _velocity = 0;
    Vec3 _initialLocalPos;
};

} // namespace Vantro
