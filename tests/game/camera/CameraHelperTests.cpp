/*
 * Checks three camera helpers: the zoom, the hole cut through walls that hide the hider, and the
 * height of the camera's target. Each test builds a small scene, changes an input, a role or a
 * position, then steps the app and reads the result. The zoom tests look mainly at the target
 * distance, which changes at once, while the camera itself follows over time. The cutout tests
 * read the values published to the shaders, so they check what rendering would receive.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/camera/CameraTargetHeightAdjuster.h"
#include "game/camera/CameraZoomController.h"
#include "game/camera/PlayerCutoutController.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

namespace Testing {
namespace {

using Vantro::CameraZoomController;
using Vantro::PlayerCutoutController;

/// A hider's input state and a rig camera at `distance` with the zoom on it.
struct ZoomRig {
    // These point at components owned by their scene objects, so they are valid only while those
    // objects live.
    Halvorn::HalvornInputs* inputs;
    VirtualCamera* camera;
    CameraZoomController* zoom;

    // The camera's object stays inactive until its distance and references are set, so the zoom
    // takes this distance as its starting point.
    explicit ZoomRig(float distance) {
        inputs = &SceneObject::Create("Hider").Add<Halvorn::HalvornInputs>();
        SceneObject& object = SceneObject::CreateInactive("HiderCamera");
        camera = &object.Add<VirtualCamera>();
        camera->distance = distance;
        zoom = &object.Add<CameraZoomController>();
        zoom->virtualCamera = *camera;
        zoom->halvornInputs = *inputs;
        object.SetActive(true);
    }
};

// Goes the whole way from a pushed device event through the body's own input to the zoom, where
// the other tests write the zoom request directly.
TEST(CameraZoomController, AWheelNotchThroughTheDevicesBringsTheCameraCloser) {
    TestApp app;
    ZoomRig rig(5);
    Body hider = BuildBody("Body");
    hider.object->SetActive(true);
    rig.zoom->halvornInputs = *hider.inputs;
    app.Step();
    Input::Get().Push(InputEvents::WheelTurned{1});
    app.Step();
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 5 - 2.4F);
}

// A notch is a request of 120 and moves the target by 2.4, which is 0.02 per unit. With a finger
// down, one unit moves it by 0.06. Positive requests bring the camera closer.
TEST(CameraZoomController, AScrollOfOneNotchIsTwoPointFourAndAPinchOnAPhoneIsSixHundredths) {
    TestApp app;
    ZoomRig rig(5);
    rig.inputs->zoom = 120;
    app.Step();
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 2.6F);
    EXPECT_EQ(rig.inputs->zoom, 0) << "the request is used up";
    rig.inputs->zoom = 120;
    app.Step();
    // Another full notch would take the target from 2.6 to 0.2, so it stops at the nearest
    // distance allowed.
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), rig.zoom->minZoom);
    app.Advance(1);
    EXPECT_NEAR(rig.camera->distance, rig.zoom->minZoom, 0.01F) << "the camera follows smoothly";

    // A finger on the screen is enough to switch to the pinch speed, with the screen not marked as
    // mobile.
    Input::Get().Push(InputEvents::FingerChanged{1, InputEvents::FingerChanged::Phase::Down, {10, 10}});
    app.Step();
    rig.inputs->zoom = -1;
    app.Step();
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), rig.zoom->minZoom + 0.06F);
}

TEST(CameraZoomController, APhoneZoomsAtThePinchSpeedBeforeAnyFingerIsDown) {
    TestApp app;
    ZoomRig rig(5);
    EXPECT_FLOAT_EQ(rig.zoom->GetZoomSpeed(), rig.zoom->zoomSpeedPC);
    Screen::Get().isMobile = true;
    EXPECT_FLOAT_EQ(rig.zoom->GetZoomSpeed(), rig.zoom->zoomSpeedMobile);
}

// Painting starts at 2 and the usual view at 6. The request of -50 adds 1 (50 times 0.02), so
// painting is left at 3 and must come back at 3.
TEST(CameraZoomController, EachModeKeepsTheLastDistanceChosenInIt) {
    TestApp app;
    ZoomRig rig(6);
    rig.zoom->HandleDrawingModeChanged(true);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 2);
    rig.inputs->zoom = -50;
    app.Step();
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 3);
    rig.zoom->HandleDrawingModeChanged(false);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 6);
    rig.zoom->HandleDrawingModeChanged(false);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 6) << "a repeated state changes nothing";
    rig.zoom->HandleDrawingModeChanged(true);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 3);
}

// When the zoom starts under an open paint window, the camera's current distance of 3 belongs to
// painting. No usual distance has been chosen yet, so leaving the mode falls back to the default.
TEST(CameraZoomController, ACameraThatStartsUnderAnOpenPaintWindowPaintsWhereItIsAndLeavesForTheUsualDistance) {
    TestApp app;
    SceneObject& root = SceneObject::CreateInactive("UI");
    UI::UIManager& windows = root.Add<UI::UIManager>();
    UI::PaintModeMenu& paint = root.AddChild("PaintModeMenu").Add<UI::PaintModeMenu>();
    root.SetActive(true);
    app.Step();
    windows.OpenWindowByReference(&paint);
    app.Step();
    // The window must really be open before the rig is built, because that is the state the zoom
    // has to notice when it starts.
    ASSERT_EQ(windows.GetCurrentWindow(), &paint);

    ZoomRig rig(3);
    app.Step();
    rig.zoom->HandleDrawingModeChanged(true);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 3) << "already painting";
    rig.zoom->HandleDrawingModeChanged(false);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), rig.zoom->defaultNormalZoom);
    rig.zoom->HandleDrawingModeChanged(true);
    EXPECT_FLOAT_EQ(rig.zoom->TargetDistance(), 3);
}

/// A hider standing at the origin, the main camera 5 m behind it, and the cutout.
class CutoutTest : public testing::Test {
protected:
    // Everything the cutout needs, the tagged main camera and the role manager that knows the
    // hider, is in place before the cutout is created and stepped.
    void SetUp() override {
        Floor();
        hider = BuildBody("Hider");
        hider.object->SetActive(true);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag(std::string{Camera::MainTag});
        eye.SetPosition({0, 1.5F, -5});
        eye.Add<Camera>();
        camera = eye;
        roles = stage.AddRoles();
        roles->hiderPlayer = *hider.object;
        cutout = SceneObject::Create("Cutout").Add<PlayerCutoutController>();
        app.Step();
    }

    // Reads the radius from the global shader value, where it is kept in the first component.
    static float PublishedRadius() { return Graphics::Get().Global(ShaderGlobal::CutoutRadius).x; }

    // Members are built in this order and destroyed in reverse, so the app exists before the stage
    // and the handles and outlives them.
    TestApp app;
    MatchStage stage;
    Body hider;
    Handle<SceneObject> camera;
    Handle<Vantro::PlayerRoleManager> roles;
    Handle<PlayerCutoutController> cutout;
};

TEST_F(CutoutTest, AWallInBetweenOpensTheHoleAndTheHidersOwnBodyOrATriggerNeverDoes) {
    SceneObject& platform = SceneObject::Create("Platform");
    // The trigger box is 3 by 2.4 by 3 m around the origin, so the line from the camera to the
    // hider has to enter it.
    platform.Add<BoxCollider>(Vec3{3, 2.4F, 3}).isTrigger = true;
    app.Step(30);
    EXPECT_EQ(PublishedRadius(), 0) << "the hider's own capsule and the trigger it stands in are in the way";

    // The wall stands halfway between the camera at z -5 and the hider at z 0. The hole opens
    // gradually, hence the many steps before its full radius is checked.
    SceneObject& wall = Block("wall", {0, 1, -2.5F}, {4, 3, 0.2F}).Object();
    app.Step(40);
    EXPECT_NEAR(PublishedRadius(), cutout->maxCutoutRadius, 0.01F);
    // The hole is centred 1 m above the hider's feet, not on the object's origin.
    EXPECT_THAT(Vec3{Graphics::Get().Global(ShaderGlobal::CutoutCenter)}, IsNear(Vec3{0, 1, 0}, 1e-4F));

    // The wall is still in place, so the change of role alone must close the hole.
    roles->SetRole(Vantro::PlayerRole::Hunter);
    app.Step(30);
    EXPECT_LT(PublishedRadius(), 0.01F) << "the hunter sees no hole";
    (void)wall;
}

// The camera moves to 0.1 m from the hole's centre at (0, 1, 0), past the wall. The radius must
// shrink from there and not stay at its last value.
TEST_F(CutoutTest, ACameraRightAtTheHoleCastsNoRayAndTheHoleCloses) {
    Block("wall", {0, 1, -2.5F}, {4, 3, 0.2F});
    app.Step(20);
    ASSERT_GT(PublishedRadius(), 0.4F);
    camera->SetPosition({0, 1, -0.1F});
    app.Step(30);
    EXPECT_LT(PublishedRadius(), 0.01F);
}

// The target's height is the bone's height plus the offset: once the bone drops to 0.3, it settles
// at 0.3 + 0.5 = 0.8. Its sideways 0.3 must not change.
TEST(CameraTargetHeightAdjuster, TheTargetFollowsTheBoneDownSmoothlyAndKeepsItsSideways) {
    TestApp app;
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& bone = body.AddChild("Hips", {0, 1, 0});
    SceneObject& target = body.AddChild("CameraTarget", {0.3F, 1.6F, 0});
    auto& adjuster = body.Add<Vantro::CameraTargetHeightAdjuster>();
    adjuster.targetBone = bone;
    adjuster.cameraTarget = target;
    adjuster.heightOffset = 0.5F;
    app.Step();
    bone.SetLocalPosition({0, 0.3F, 0});
    app.Step();
    EXPECT_GT(target.LocalPosition().y, 1.2F) << "smoothed, not snapped";
    // Two seconds are enough for the smoothing to come within a millimetre of the final height.
    app.Advance(2);
    EXPECT_THAT(target.LocalPosition(), IsNear(Vec3{0.3F, 0.8F, 0}, 1e-3F));
}

} // namespace
} // namespace Testing
