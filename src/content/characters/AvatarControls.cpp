#include "content/characters/AvatarControls.h"

#include "engine/camera/VirtualCamera.h"
#include "game/camera/CameraTargetHeightAdjuster.h"
#include "game/camera/CameraZoomController.h"
#include "game/camera/PlayerCutoutController.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/PlayerInput.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hunter/CameraGlideEffect.h"
#include "game/hunter/CameraRollEffect.h"
#include "game/hunter/FirstPersonController.h"

namespace Content {
namespace {

// Tuning that the controllers' own defaults leave unplayable.

/// A brisk walk for the hider, whose animations play faster or slower to match.
constexpr float HiderWalkSpeed = 3.2F;
constexpr float HunterWalkSpeed = 4.5F;
/// Degrees of turn per pixel of mouse motion, and per second of a full stick.
constexpr float MouseLookGain = 0.12F;
constexpr float StickLookGain = 150;
/// A dash that skims rather than leaps: a 24 m climb by default.
constexpr float DashUpwardForce = 0.2F;
/// A small bob after landing, quick up and gentle down.
constexpr float LandingBob = 0.08F;
constexpr float LandingRise = 0.12F;
constexpr float LandingReturn = 0.3F;
/// About a metre a wheel notch, and a little more for the same pinch.
constexpr float WheelZoomSpeed = 0.008F;
constexpr float PinchZoomSpeed = 0.06F;
constexpr float NearestZoom = 1.5F;
constexpr float FarthestZoom = 8;
constexpr float PaintingZoom = 2.2F;
/// The bone whose height the hider's camera follows.
constexpr std::string_view ChestBone = "Chest";

void UseInputs(SceneObject& avatar) {
    // The device input first, so that each frame's messages are in before the controller reads them.
    Halvorn::PlayerInput& devices = avatar.GetOrAdd<Halvorn::PlayerInput>();
    devices.mouseLookGain = MouseLookGain;
    devices.stickLookGain = StickLookGain;
    avatar.GetOrAdd<Halvorn::HalvornInputs>();
}

/// Lets the orbit point sink with the chest, so that the camera follows a crouched or lying pose down.
void FollowChest(SceneObject& avatar, SceneObject& cameraTarget) {
    SceneObject* chest = avatar.FindDescendant(ChestBone);
    if (!chest || avatar.Get<Vantro::CameraTargetHeightAdjuster>() || cameraTarget.Parent() != &avatar)
        return;
    auto& adjuster = avatar.Add<Vantro::CameraTargetHeightAdjuster>();
    adjuster.targetBone = *chest;
    adjuster.cameraTarget = cameraTarget;
    // Standing, the point stays where the template put it.
    adjuster.heightOffset = cameraTarget.LocalPosition().y - avatar.PointToLocal(chest->Position()).y;
}

} // namespace

Halvorn::ThirdPersonController& UseHiderControls(SceneObject& avatar, SceneObject& cameraTarget) {
    UseInputs(avatar);
    FollowChest(avatar, cameraTarget);
    if (auto* existing = avatar.Get<Halvorn::ThirdPersonController>())
        return *existing;
    Halvorn::ThirdPersonController& controller = avatar.Add<Halvorn::ThirdPersonController>();
    controller.MoveSpeed = HiderWalkSpeed;
    controller.GroundLayers = StandOnLayers;
    controller.WallLayers = ClimbLayers;
    controller.CameraFollowTarget = cameraTarget;
    return controller;
}

FirstPersonController& UseHunterControls(SceneObject& avatar, SceneObject& cameraTarget) {
    UseInputs(avatar);
    if (auto* existing = avatar.Get<FirstPersonController>())
        return *existing;
    FirstPersonController& controller = avatar.Add<FirstPersonController>();
    controller.MoveSpeed = HunterWalkSpeed;
    controller.GroundLayers = StandOnLayers;
    controller.WallLayer = ClimbLayers;
    controller.CameraFollowTarget = cameraTarget;
    controller.dashUpwardForce = DashUpwardForce;
    controller.GroundedRadius = HunterGroundCheckRadius;
    return controller;
}

void AddHiderCameraHelpers(SceneObject& camera, SceneObject& avatar) {
    Vantro::CameraZoomController& zoom = camera.Add<Vantro::CameraZoomController>();
    zoom.virtualCamera = camera.Get<VirtualCamera>();
    zoom.halvornInputs = avatar.Get<Halvorn::HalvornInputs>();
    zoom.zoomSpeedPC = WheelZoomSpeed;
    zoom.zoomSpeedMobile = PinchZoomSpeed;
    zoom.minZoom = NearestZoom;
    zoom.maxZoom = FarthestZoom;
    zoom.defaultPaintingZoom = PaintingZoom;
}

void AddHunterCameraEffects(SceneObject& camera, SceneObject& avatar) {
    CameraGlideEffect& glide = camera.Add<CameraGlideEffect>();
    glide.cameraOffset = camera.Get<VirtualCamera>();
    glide._input = avatar.Get<Halvorn::HalvornInputs>();
    glide.maxY = LandingBob;
    glide.jumpDurationStart = LandingRise;
    glide.jumpDurationEnd = LandingReturn;
    camera.Add<CameraRollEffect>().virtualCamera = camera;
}

void AddPlayerCutout() {
    SceneObject::Create("PlayerCutout").Add<Vantro::PlayerCutoutController>();
}

} // namespace Content
