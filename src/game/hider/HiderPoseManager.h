#pragma once

#include "game/hider/HiderAnimationController.h"

namespace Vantro::Hider {

/// Shows the human hider's chosen pose: turns the bus's pose events into its body's animation.
class HiderPoseManager final : public Component {
public:
    // Components

    /// The human hider's animation controller.
    Handle<HiderAnimationController> animationController;

    /// Holds the pose of that name; an empty name is the default pose.
    void HandlePoseSelected(const std::string& poseStateName);
    /// Leaves the pose.
    void HandlePoseCleared();

private:
    void OnStart() override;
};

} // namespace Vantro::Hider
