#pragma once

#include "game/Prelude.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantro::AI {

/// Which of the six sampling directions a pose looks in when a bot paints itself in it.
struct PoseCamouflageSettings {
    /// The pose's animator state, for example "Pose1".
    std::string poseName;
    bool useForward = true;
    bool useBack = true;
    bool useRight = true;
    bool useLeft = true;
    bool useDown = true;
    bool useUp = true;

    /// The six switches in the painting job's direction order: forward, back, right, left, down, up.
    std::array<bool, 6> Switches() const { return {useForward, useBack, useRight, useLeft, useDown, useUp}; }
};

/// How a bot paints itself from its surroundings. Optional, on the bot's root; without it a bot samples from its
/// skeleton, 3.5 m in all six directions, with no dirt.
class BotCamouflageConfig final : public Component {
public:
    /// Points along the body to sample from, for example feet, knees, pelvis, belly, chest and head. Fewer than two
    /// set ones are not enough to paint from, and the skeleton is used instead.
    std::vector<Handle<SceneObject>> camouflageBones = std::vector<Handle<SceneObject>>(6);
    /// Length of the sampling rays, m.
    float maxRayDistance = 3.5F;
    /// Darkens the paint in patches.
    bool enableDirtyPaint = false;
    /// 0..1: 0.02 darkens by 2 %, 0.2 by 20 %.
    float dirtyPaintIntensity = 0.02F;
    /// Ray settings for particular poses.
    std::vector<PoseCamouflageSettings> poseSettings;

    /// Whether at least one bone slot is set.
    bool HasCustomBones() const;
    /// Where the set bones are, in slot order.
    std::vector<Vec3> GetSegmentOrigins() const;
    /// The first entry for exactly that pose; none for an empty name or no entry.
    const PoseCamouflageSettings* GetSettingsForPose(std::string_view poseName) const;
};

} // namespace Vantro::AI
