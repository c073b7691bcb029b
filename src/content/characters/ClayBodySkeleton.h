#pragma once

#include "content/characters/ClayBody.h"

#include <array>

// The clay figure's skeleton, shared by the figure and the sweeping of its skin.
namespace Content::ClayBody {

/// The bones by their place in `Bones`.
enum Bone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};

/// Half the distance between the shoulders, and between the hip joints, m.
inline constexpr float ShoulderX = 0.22F;
inline constexpr float HipX = 0.095F;

/// Modelled standing with the arms hanging a little away from the body.
inline constexpr std::array<SkeletonBone, 17> Bones{{
    {"Hips", -1, {0, 0.95F, 0}},
    {"Spine", Hips, {0, 1.08F, 0}},
    {"Chest", Spine, {0, 1.25F, 0}},
    {"Neck", Chest, {0, 1.48F, 0}},
    {"Head", Neck, {0, 1.56F, 0}},
    {"LeftUpperArm", Chest, {-ShoulderX, 1.415F, 0}},
    {"LeftLowerArm", LeftUpperArm, {-0.246F, 1.15F, 0}},
    {"LeftHand", LeftLowerArm, {-0.264F, 0.9F, 0}},
    {"RightUpperArm", Chest, {ShoulderX, 1.415F, 0}},
    {"RightLowerArm", RightUpperArm, {0.246F, 1.15F, 0}},
    {"RightHand", RightLowerArm, {0.264F, 0.9F, 0}},
    {"LeftUpperLeg", Hips, {-HipX, 0.93F, 0}},
    {"LeftLowerLeg", LeftUpperLeg, {-0.1F, 0.5F, 0}},
    {"LeftFoot", LeftLowerLeg, {-0.1F, 0.1F, 0}},
    {"RightUpperLeg", Hips, {HipX, 0.93F, 0}},
    {"RightLowerLeg", RightUpperLeg, {0.1F, 0.5F, 0}},
    {"RightFoot", RightLowerLeg, {0.1F, 0.1F, 0}},
}};

/// Where a bone stands relative to its parent in the modelled pose.
inline Vec3 LocalRest(std::size_t bone) {
    const SkeletonBone& entry = Bones[bone];
    return entry.parent < 0 ? entry.position : entry.position - Bones[std::size_t(entry.parent)].position;
}

} // namespace Content::ClayBody
