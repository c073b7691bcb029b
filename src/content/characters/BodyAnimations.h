#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/physics/Collider.h"
#include "game/Prelude.h"

#include <array>
#include <string_view>

namespace Content {

/// A pose of the clay figure, with the capsule that fits the posed body.
struct PoseShape {
    /// The animator state that shows it, which also names its capsule.
    std::string_view pose;
    /// What the pose window calls it.
    std::string_view label;
    /// Relative to the feet.
    Capsule capsule;
};

/// The poses that the pose window offers and the bots take.
inline constexpr std::array<std::string_view, 5> PoseNames{"Pose1", "Pose2", "Pose3", "Pose4", "Pose5"};

/// Gives the figure's animator its states: "Idle", "Walking" and "Run" in loops, "HidePose_Box" and each of PoseNames
/// held still. "Idle" comes first, so the figure starts in it.
void AddBodyStates(Animator& animator);

/// Gives a hunter's figure its own gait, with the gun held out in front, and the trigger "Shoot", a kick of the gun
/// arm; call it after AddBodyStates, whose locomotion it replaces.
void AddHunterStates(Animator& animator);

/// "HidePose_Box" first, then each of PoseNames, each capsule fitted to the posed body.
const std::vector<PoseShape>& PoseShapes();

/// The pose held by the animator state `pose`; the standing pose for a name the figure does not know.
Pose PoseOf(std::string_view pose);

} // namespace Content
