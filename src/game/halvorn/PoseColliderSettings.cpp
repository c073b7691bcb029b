#include "game/halvorn/PoseColliderSettings.h"

#include "engine/physics/CharacterController.h"

namespace Halvorn {
namespace {

/// The engine's vector equality.
constexpr float SameVectorSquared = 1e-10F;

} // namespace

Capsule PoseColliderSettings::Resolve(const Capsule& normal) const {
    const bool keepsSize = height <= 0 && radius <= 0;
    const bool centerUnset = SquaredLength(center) < SameVectorSquared;
    return Capsule{
        .height = height > 0 ? height : normal.height,
        .radius = radius > 0 ? radius : normal.radius,
        // A zero centre is a real choice unless nothing else in the entry is set either.
        .center = keepsSize && centerUnset ? normal.center : center,
    };
}

const PoseColliderSettings* FindPose(std::span<const PoseColliderSettings> poses, std::string_view poseName) {
    for (const PoseColliderSettings& pose : poses)
        if (pose.poseName == poseName)
            return &pose;
    return nullptr;
}

void ApplyCapsule(CharacterController& controller, const Capsule& capsule) {
    controller.SetShape(capsule);
    controller.Move({});
}

} // namespace Halvorn
