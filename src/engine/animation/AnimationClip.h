#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// A value that a bone takes at a moment of its clip.
template <class T>
struct Keyframe {
    float time = 0;
    T value;
};

/// How one bone moves: its local rotation over time and, when given, its local position.
struct BoneTrack {
    /// The name of the bone's object below the animator.
    std::string bone;
    /// In order of time; empty leaves the rotation to whatever else poses the bone.
    std::vector<Keyframe<Quat>> rotations;
    /// In order of time; empty leaves the position alone.
    std::vector<Keyframe<Vec3>> positions;

    /// The rotation at `time`, between the nearest keys. Needs at least one rotation key.
    Quat RotationAt(float time) const;
    /// The position at `time`, between the nearest keys. Needs at least one position key.
    Vec3 PositionAt(float time) const;
};

/// Keyframed motion of a skeleton, bone by bone. An asset: share it between animators.
class AnimationClip {
public:
    std::string name;
    /// Whether the clip starts again when it ends, rather than hold its last pose.
    bool loop = false;
    std::vector<BoneTrack> tracks;

    /// In seconds: the time of the last key of any track; 0 for a still pose.
    float Length() const;
    /// Where in the clip a play that has run for `time` seconds stands: wrapped when looping, held at the end
    /// otherwise.
    float LocalTime(float time) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace Engine
