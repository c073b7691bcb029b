/*
 * After the frame's updates, reads the bone's height in the space of the target's parent and eases
 * the target's local y toward it, holding local x and z at the values recorded at start.
 */
#include "game/camera/CameraTargetHeightAdjuster.h"

#include <cmath>

namespace Vantro {

void CameraTargetHeightAdjuster::OnStart() {
    if (const SceneObject* target = cameraTarget) {
        _initialLocalPos = target->LocalPosition();
        _currentY = _initialLocalPos.y;
    }
}

void CameraTargetHeightAdjuster::OnLateUpdate() {
    const SceneObject* bone = targetBone;
    SceneObject* target = cameraTarget;
    const SceneObject* parent = target ? target->Parent() : nullptr;
    if (!bone || !parent)
        return;
    const float wanted = parent->PointToLocal(bone->Position()).y + heightOffset;
    _currentY = SmoothDamp(_currentY, wanted, _velocity, std::max(smoothTime, MinSmoothTime), Time::Delta());
    // Each smoothing step starts from the previous height, so a NaN left here would carry into
    // later frames.
    if (std::isnan(_currentY))
        _currentY = wanted;
    target->SetLocalPosition({_initialLocalPos.x, _currentY, _initialLocalPos.z});
}

} // namespace Vantro
