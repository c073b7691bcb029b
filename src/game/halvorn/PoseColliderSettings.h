#pragma once

#include "engine/physics/Collider.h"
#include "game/Prelude.h"

#include <span>
#include <string>

namespace Engine {
class CharacterController;
}

namespace Halvorn {

/// The capsule a character takes in one pose. A height or radius of 0 or less keeps the normal one.
struct PoseColliderSettings {
    /// The pose's name, the same as its animator state.
    std::string poseName;
    /// Metres; 0 or less keeps the normal height.
    float height = 0;
    /// Metres; 0 or less keeps the normal radius.
    float radius = 0;
    /// Relative to the character. Falls back to the normal centre only when height, radius and centre are all unset.
    Vec3 center;

    /// The capsule this entry gives a character whose normal capsule is `normal`.
    Capsule Resolve(const Capsule& normal) const;
};

/// The first entry named `poseName`, compared exactly; null when there is none.
const PoseColliderSettings* FindPose(std::span<const PoseColliderSettings> poses, std::string_view poseName);

/// Gives `controller` the capsule and makes a zero move, so that it takes the new shape into account at once.
void ApplyCapsule(CharacterController& controller, const Capsule& capsule);

} // namespace Halvorn
