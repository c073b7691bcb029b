#include "content/characters/BodyAnimations.h"

#include "content/characters/ClayBody.h"

namespace Content {
namespace {

/// The hips' height when the figure stands, for clips that bob or lower them.
constexpr float HipsHeight = 0.95F;
/// A fitted capsule is never thinner than this, so that a pose can still be pushed out of a wall.
constexpr float MinCapsuleRadius = 0.15F;
/// Degrees by which the gun arm swings in across the body.
constexpr float GunArmSwing = -12;

Pose Standing(float hipsDrop = 0) {
    Pose pose = ClayBody::RestPose();
    pose.Move("Hips", {0, HipsHeight - hipsDrop, 0});
    // Arms rest a little away from the body, hands turned in.
    pose.Rotate("LeftUpperArm", {0, 0, -6}).Rotate("RightUpperArm", {0, 0, 6});
    pose.Rotate("LeftLowerArm", {-8, 0, 0}).Rotate("RightLowerArm", {-8, 0, 0});
    return pose;
}

/// One step of a gait: `lead` is +1 with the left leg forward, -1 with the right.
struct Stride {
    float legSwing;
    float kneeBend;
    float armSwing;
    float elbowBend;
    float lean;
    float hipsDrop;
};

Pose Contact(const Stride& s, float lead) {
    Pose pose = Standing(s.hipsDrop);
    const bool left = lead > 0;
    pose.Rotate(left ? "LeftUpperLeg" : "RightUpperLeg", {-s.legSwing, 0, 0});
    pose.Rotate(left ? "RightUpperLeg" : "LeftUpperLeg", {s.legSwing * 0.8F, 0, 0});
    pose.Rotate(left ? "LeftLowerLeg" : "RightLowerLeg", {s.kneeBend * 0.2F, 0, 0});
    pose.Rotate(left ? "RightLowerLeg" : "LeftLowerLeg", {s.kneeBend * 0.5F, 0, 0});
    pose.Rotate(left ? "LeftUpperArm" : "RightUpperArm", {s.armSwing, 0, left ? -6.0F : 6.0F});
    pose.Rotate(left ? "RightUpperArm" : "LeftUpperArm", {-s.armSwing, 0, left ? 6.0F : -6.0F});
    pose.Rotate("LeftLowerArm", {-s.elbowBend, 0, 0}).Rotate("RightLowerArm", {-s.elbowBend, 0, 0});
    pose.Rotate("Spine", {s.lean * 0.5F, lead * s.armSwing * 0.15F, 0});
    pose.Rotate("Chest", {s.lean * 0.5F, lead * s.armSwing * 0.15F, 0});
    return pose;
}

Pose Passing(const Stride& s, float lead) {
    Pose pose = Standing(s.hipsDrop - 0.03F);
    const bool left = lead > 0;
    // The leg that has just pushed off swings through with its knee up.
    pose.Rotate(left ? "RightUpperLeg" : "LeftUpperLeg", {-s.legSwing * 0.45F, 0, 0});
    pose.Rotate(left ? "RightLowerLeg" : "LeftLowerLeg", {s.kneeBend * 1.2F, 0, 0});
    pose.Rotate(left ? "LeftUpperLeg" : "RightUpperLeg", {s.legSwing * 0.15F, 0, 0});
    pose.Rotate(left ? "LeftLowerLeg" : "RightLowerLeg", {s.kneeBend * 0.1F, 0, 0});
    pose.Rotate("LeftLowerArm", {-s.elbowBend, 0, 0}).Rotate("RightLowerArm", {-s.elbowBend, 0, 0});
    pose.Rotate("Spine", {s.lean * 0.5F, 0, 0}).Rotate("Chest", {s.lean * 0.5F, 0, 0});
    return pose;
}

/// Changes every key of a clip the same way, such as the hunter's arm that holds its gun up.
using Styling = Pose (*)(Pose);

Pose AsMade(Pose pose) {
    return pose;
}

/// The right arm raised to hold the paint gun out in front, ready to shoot, the muzzle brought in toward the middle so
/// that the gun points at what stands straight ahead.
Pose HoldingGun(Pose pose) {
    pose.Rotate("RightUpperArm", {-62, GunArmSwing, 8})
        .Rotate("RightLowerArm", {-28, 0, 0})
        .Rotate("RightHand", {0, 0, 0});
    return pose;
}

AnimationClipPtr Gait(std::string name, const Stride& stride, float period, Styling style) {
    const std::array<PoseKey, 5> keys{{{0, style(Contact(stride, 1))},
                                       {period / 4, style(Passing(stride, 1))},
                                       {period / 2, style(Contact(stride, -1))},
                                       {period * 3 / 4, style(Passing(stride, -1))},
                                       {period, style(Contact(stride, 1))}}};
    return BakeClip(std::move(name), keys, true);
}

AnimationClipPtr Idle(Styling style) {
    Pose out = Standing();
    Pose in = Standing(0.006F);
    // A slow breath: the chest rises, the shoulders open and the head drifts.
    in.Rotate("Chest", {-2.5F, 0, 0}).Rotate("Head", {-2, 4, 0}).Rotate("Neck", {1, 0, 0});
    in.Rotate("LeftUpperArm", {0, 0, -8}).Rotate("RightUpperArm", {0, 0, 8});
    const std::array<PoseKey, 3> keys{{{0, style(out)}, {1.6F, style(in)}, {3.2F, style(out)}}};
    return BakeClip("Idle", keys, true);
}

void AddLocomotion(Animator& animator, Styling style) {
    animator.AddState("Idle", Idle(style));
    animator.AddState("Walking", Gait("Walking", {28, 40, 22, 14, 4, 0.015F}, 1.0F, style));
    animator.AddState("Run", Gait("Run", {48, 95, 55, 85, 14, 0.04F}, 0.62F, style));
}

/// The gun arm kicks up and the body rocks back, then settles.
AnimationClipPtr Shot() {
    constexpr float KickTime = 0.06F;
    constexpr float SettleTime = 0.3F;
    const Pose aim = HoldingGun(Standing());
    Pose kick = aim;
    kick.Rotate("RightUpperArm", {-78, GunArmSwing, 8})
        .Rotate("RightLowerArm", {-40, 0, 0})
        .Rotate("Chest", {-5, 0, 0});
    const std::array<PoseKey, 3> keys{{{0, aim}, {KickTime, kick}, {SettleTime, aim}}};
    return BakeClip("Shoot", keys, false);
}

/// Hunched into a cube behind its own knees.
Pose BoxPose() {
    Pose pose = ClayBody::RestPose();
    pose.Move("Hips", {0, 0.4F, -0.05F});
    pose.Rotate("Hips", {25, 0, 0});
    pose.Rotate("LeftUpperLeg", {-140, 0, -8}).Rotate("RightUpperLeg", {-140, 0, 8});
    pose.Rotate("LeftLowerLeg", {140, 0, 0}).Rotate("RightLowerLeg", {140, 0, 0});
    pose.Rotate("LeftFoot", {-25, 0, 0}).Rotate("RightFoot", {-25, 0, 0});
    pose.Rotate("Spine", {20, 0, 0}).Rotate("Chest", {25, 0, 0}).Rotate("Neck", {10, 0, 0}).Rotate("Head", {15, 0, 0});
    pose.Rotate("LeftUpperArm", {-70, 0, -10}).Rotate("RightUpperArm", {-70, 0, 10});
    pose.Rotate("LeftLowerArm", {-60, 0, 20}).Rotate("RightLowerArm", {-60, 0, -20});
    return pose;
}

/// Flat against a wall behind it: heels, back and palms pressed to it.
Pose WallPose() {
    Pose pose = Standing();
    pose.Move("Hips", {0, HipsHeight, -0.03F});
    pose.Rotate("Spine", {-4, 0, 0}).Rotate("Chest", {-4, 0, 0}).Rotate("Head", {-8, 0, 0});
    pose.Rotate("LeftUpperArm", {18, 0, -42}).Rotate("RightUpperArm", {18, 0, 42});
    pose.Rotate("LeftLowerArm", {0, 0, 25}).Rotate("RightLowerArm", {0, 0, -25});
    pose.Rotate("LeftUpperLeg", {0, 0, -6}).Rotate("RightUpperLeg", {0, 0, 6});
    return pose;
}

/// Arms and legs flung wide.
Pose StarPose() {
    Pose pose = Standing(0.03F);
    pose.Rotate("LeftUpperArm", {0, 0, -125}).Rotate("RightUpperArm", {0, 0, 125});
    pose.Rotate("LeftLowerArm", {0, 0, 0}).Rotate("RightLowerArm", {0, 0, 0});
    pose.Rotate("LeftUpperLeg", {0, 0, -22}).Rotate("RightUpperLeg", {0, 0, 22});
    pose.Rotate("LeftFoot", {0, 0, 22}).Rotate("RightFoot", {0, 0, -22});
    pose.Rotate("Head", {-6, 0, 0});
    return pose;
}

/// Curled up tight on the floor, knees to the chin.
Pose BallPose() {
    Pose pose = ClayBody::RestPose();
    pose.Move("Hips", {0, 0.2F, 0});
    pose.Rotate("Hips", {-20, 0, 0});
    pose.Rotate("LeftUpperLeg", {-135, 0, -4}).Rotate("RightUpperLeg", {-135, 0, 4});
    pose.Rotate("LeftLowerLeg", {150, 0, 0}).Rotate("RightLowerLeg", {150, 0, 0});
    pose.Rotate("Spine", {35, 0, 0}).Rotate("Chest", {35, 0, 0}).Rotate("Neck", {15, 0, 0}).Rotate("Head", {25, 0, 0});
    pose.Rotate("LeftUpperArm", {-85, 0, -14}).Rotate("RightUpperArm", {-85, 0, 14});
    pose.Rotate("LeftLowerArm", {-75, 0, 30}).Rotate("RightLowerArm", {-75, 0, -30});
    return pose;
}

/// Lying flat on the back, feet forward, arms at the sides.
Pose LyingPose() {
    Pose pose = ClayBody::RestPose();
    pose.Move("Hips", {0, 0.155F, -0.55F});
    pose.Rotate("Hips", {-90, 0, 0});
    pose.Rotate("LeftUpperArm", {0, 0, -12}).Rotate("RightUpperArm", {0, 0, 12});
    pose.Rotate("LeftFoot", {-10, 0, 0}).Rotate("RightFoot", {-10, 0, 0});
    pose.Rotate("Head", {-10, 0, 0});
    return pose;
}

/// A proud statue on a stride: one fist raised high, the other on the hip.
Pose StatuePose() {
    Pose pose = Standing(0.02F);
    pose.Rotate("RightUpperArm", {-20, 0, 160}).Rotate("RightLowerArm", {0, 0, 15});
    pose.Rotate("LeftUpperArm", {10, 0, -45}).Rotate("LeftLowerArm", {-20, 0, 100});
    pose.Rotate("LeftUpperLeg", {-22, 0, -4}).Rotate("LeftLowerLeg", {12, 0, 0});
    pose.Rotate("RightUpperLeg", {14, 0, 6});
    pose.Rotate("Chest", {-5, -10, 0}).Rotate("Head", {-12, 15, 0});
    return pose;
}

struct PoseEntry {
    std::string_view name;
    std::string_view label;
    Pose (*build)();
};

constexpr std::array<PoseEntry, 6> Poses{{
    {"HidePose_Box", "Box", BoxPose},
    {"Pose1", "Wall", WallPose},
    {"Pose2", "Star", StarPose},
    {"Pose3", "Ball", BallPose},
    {"Pose4", "Lying", LyingPose},
    {"Pose5", "Statue", StatuePose},
}};

/// The upright capsule around the posed body, standing on the floor: as tall as the body and as wide as its
/// middle, so that it fits into the spot the pose was made for.
Capsule FitCapsule(const Pose& pose) {
    const std::vector<Vec3> points = ClayBody::PosedPositions(pose);
    Bounds box{points.front(), points.front()};
    for (const Vec3& point : points)
        box.Encapsulate(point);
    const Vec3 size = box.Size();
    const float height = std::max(box.max.y, 2 * MinCapsuleRadius);
    const float radius = std::clamp((size.x + size.z) / 4, MinCapsuleRadius, height / 2);
    const Vec3 middle = box.Center();
    return {.height = height, .radius = radius, .center = {middle.x, height / 2, middle.z}};
}

} // namespace

void AddHunterStates(Animator& animator) {
    AddLocomotion(animator, HoldingGun);
    animator.AddState("Shoot", Shot());
}

void AddBodyStates(Animator& animator) {
    AddLocomotion(animator, AsMade);
    for (const PoseEntry& entry : Poses)
        animator.AddState(entry.name, BakeClip(std::string{entry.name}, entry.build()));
}

const std::vector<PoseShape>& PoseShapes() {
    static const std::vector<PoseShape> shapes = [] {
        std::vector<PoseShape> fitted;
        fitted.reserve(Poses.size());
        for (const PoseEntry& entry : Poses)
            fitted.push_back({entry.name, entry.label, FitCapsule(entry.build())});
        return fitted;
    }();
    return shapes;
}

Pose PoseOf(std::string_view pose) {
    for (const PoseEntry& entry : Poses)
        if (entry.name == pose)
            return entry.build();
    return Standing();
}

} // namespace Content
