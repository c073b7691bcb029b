#include "content/characters/PaintGun.h"

#include "content/levels/PropKit.h"
#include "content/shapes/ShapeBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/render/Renderer.h"

namespace Content::PaintGun {
namespace {

namespace P = PropKit::Palette;

/// Where the first-person gun sits relative to the eyes: low and to the right, as if held at the hip.
constexpr Vec3 ViewOffset{0.26F, -0.25F, 0.55F};
constexpr float ViewYaw = -5;
constexpr float ViewScale = 0.85F;
/// How far a shot kicks the gun back and up, and how long it takes to settle.
constexpr float RecoilDistance = 0.07F;
constexpr float RecoilPitch = -14;
constexpr float RecoilTime = 0.28F;
/// Where the gun sits in a hand, along the fingers, and how much larger than the first-person model it is.
constexpr Vec3 HandGrip{0, -0.07F, 0.02F};
constexpr float HandScale = 1.1F;

MeshPtr MakeMesh() {
    ShapeBuilder gun{"PaintGun"};
    gun.Map(Mapping::Unit);
    gun.Tint(P::Blue).At({0, 0.02F, 0.08F}).RoundedBox({0.13F, 0.13F, 0.36F}, 0.045F, 3);
    gun.Tint(P::Yellow).At({0, 0.02F, 0.08F}).RoundedBox({0.145F, 0.05F, 0.2F}, 0.02F, 2);
    // The bubble tank, full of bright paint.
    gun.Tint(P::Green).At({0, 0.13F, 0.04F}).Ellipsoid({0.07F, 0.065F, 0.09F}, 10);
    gun.Tint(P::Cream).At({0, 0.075F, 0.04F}).Cylinder(0.035F, 0.04F, 0.01F, 12);
    // Barrel and a fat nozzle.
    const Quat forward = AngleAxis(90, Axis::Right);
    gun.Tint(P::Orange).At({0, 0.04F, 0.28F}, forward).Cylinder(0.032F, 0.1F, 0.01F, 14);
    gun.Tint(P::Pink).At({0, 0.04F, 0.34F}, forward).Cylinder(0.048F, 0.05F, 0.018F, 16);
    // Grip and trigger.
    gun.Tint(P::Blue)
        .At({0, -0.08F, -0.02F}, AngleAxis(-15, Axis::Right))
        .RoundedBox({0.06F, 0.14F, 0.075F}, 0.025F, 2);
    gun.Tint(P::Yellow).At({0, -0.045F, 0.05F}).RoundedBox({0.02F, 0.05F, 0.025F}, 0.008F, 1);
    MeshPtr mesh = gun.Finish();
    mesh->isReadable = false;
    return mesh;
}

MaterialPtr GunMaterial() {
    static const MaterialPtr material = MakeMaterial({.shader = Shader::Lit, .color = Colors::White});
    return material;
}

AnimationClipPtr Sway() {
    const std::array<PoseKey, 3> keys{{{0, Pose{}.Move("Gun", {}).Rotate("Gun", {})},
                                       {1.5F, Pose{}.Move("Gun", {0, 0.006F, 0}).Rotate("Gun", {-1, 0.8F, 0})},
                                       {3, Pose{}.Move("Gun", {}).Rotate("Gun", {})}}};
    return BakeClip("Idle", keys, true);
}

AnimationClipPtr Kick() {
    const std::array<PoseKey, 3> keys{
        {{0, Pose{}.Move("Gun", {}).Rotate("Gun", {})},
         {0.05F, Pose{}.Move("Gun", {0, 0.015F, -RecoilDistance}).Rotate("Gun", {RecoilPitch, 0, 0})},
         {RecoilTime, Pose{}.Move("Gun", {}).Rotate("Gun", {})}}};
    return BakeClip("Shoot", keys, false);
}

} // namespace

const MeshPtr& Mesh() {
    static const MeshPtr mesh = MakeMesh();
    return mesh;
}

SceneObject& AddFirstPersonView(SceneObject& eyes) {
    SceneObject& view = eyes.AddChild("GunView", ViewOffset, AngleAxis(ViewYaw, Axis::Up));
    view.SetLocalScale(Vec3{ViewScale});
    SceneObject& gun = view.AddChild("Gun");
    gun.Add<MeshRenderer>(Mesh(), GunMaterial());
    gun.AddChild("Muzzle", MuzzleOffset);
    Animator& animator = view.Add<Animator>();
    animator.AddState("Idle", Sway());
    animator.AddState("Shoot", Kick());
    return view;
}

SceneObject& AddToHand(SceneObject& hand) {
    // The grip sits in the fist; the barrel points the way the fingers bend, so forward when the forearm is held out.
    SceneObject& gun = hand.AddChild("PaintGun", HandGrip, AngleAxis(90, Axis::Right));
    gun.SetLocalScale(Vec3{HandScale});
    gun.Add<MeshRenderer>(Mesh(), GunMaterial());
    return gun;
}

} // namespace Content::PaintGun
