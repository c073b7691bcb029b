#pragma once

#include "engine/animation/AnimationClip.h"

#include <map>

namespace Engine {

/// A still posture of a skeleton: local rotations, and where needed local positions, by bone name.
struct Pose {
    std::map<std::string, Quat, std::less<>> rotations;
    std::map<std::string, Vec3, std::less<>> positions;

    /// Sets a bone's local rotation from Euler angles in degrees, for builders that chain several.
    Pose& Rotate(std::string bone, Vec3 degrees);
    /// Sets a bone's local position.
    Pose& Move(std::string bone, Vec3 position);
};

/// A pose that a clip passes through `time` seconds after it starts.
struct PoseKey {
    float time = 0;
    Pose pose;
};

/// A clip that passes through the poses at their times, in any order given. A bone is keyed only in the poses that
/// name it. A looping clip jumps from its last pose to its first, so a smooth loop ends on the pose it began with.
AnimationClipPtr BakeClip(std::string name, std::span<const PoseKey> keys, bool loop);

/// A clip that holds one pose.
AnimationClipPtr BakeClip(std::string name, const Pose& pose);

} // namespace Engine
