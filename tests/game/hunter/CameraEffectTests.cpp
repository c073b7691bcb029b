/*
 * Runs the two hunter camera effects over simulated frames and checks the camera they drive.
 * GlideRig wires an input state and a virtual camera to the glide effect by hand, so its tests
 * write the inputs directly and read the camera's offset. The roll test goes through the device
 * layer instead, with keys and a finger, and reads both the reported roll and the camera's
 * rotation.
 */
#include "engine/camera/VirtualCamera.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hunter/CameraGlideEffect.h"
#include "game/hunter/CameraRollEffect.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"

namespace Testing {
namespace {

/// A hunter's input state and its camera with the sway on it.
struct GlideRig {
    Halvorn::HalvornInputs* inputs;
    VirtualCamera* camera;
    CameraGlideEffect* glide;

    GlideRig() {
        inputs = &SceneObject::Create("Hunter").Add<Halvorn::HalvornInputs>();
        SceneObject& object = SceneObject::CreateInactive("HunterCamera");
        camera = &object.Add<VirtualCamera>();
        glide = &object.Add<CameraGlideEffect>();
        glide->cameraOffset = *camera;
        glide->_input = *inputs;
        glide->maxY = 0.1F;
        // Rise and return take 0.2 s each, 0.4 s in all. The landing test depends on this: it
        // looks for the peak after 0.2 s and for the end after another 0.25 s.
        glide->jumpDurationStart = 0.2F;
        glide->jumpDurationEnd = 0.2F;
        object.SetActive(true);
    }
};

TEST(CameraGlideEffect, AWalkingHunterSwaysAtMostItsAmplitudeAndFlipsSidesEachPhase) {
    TestApp app;
    GlideRig rig;
    rig.inputs->IsGround = true;
    rig.inputs->move = {0, 1};
    float lowest = 0;
    std::vector<float> sides;
    float previousX = 0;
    // Phases of t = 1.5 at speed 2 last 0.75 s.
    for (int frame = 0; frame < 180; ++frame) {
        app.Step();
        const Vec3 offset = rig.camera->offset;
        lowest = std::min(lowest, offset.y);
        EXPECT_LE(std::abs(offset.x), rig.glide->maxDistance + 1e-5F);
        // A side is noted when the offset leaves zero or changes sign, so a long stretch on one
        // side adds one entry rather than one per frame.
        if (offset.x != 0 && (previousX == 0 || (offset.x > 0) != (previousX > 0)))
            sides.push_back(offset.x > 0 ? 1.0F : -1.0F);
        previousX = offset.x;
    }
    EXPECT_NEAR(lowest, -rig.glide->maxDistance, 1e-3F);
    // Stops the test here if there are too few entries, since the lines below index the first
    // three.
    ASSERT_GE(sides.size(), 3U);
    EXPECT_EQ(sides[0], 1) << "walking forward leans right first";
    EXPECT_EQ(sides[1], -1);
    EXPECT_EQ(sides[2], 1);
}

TEST(CameraGlideEffect, LandingRaisesTheViewAndBringsItBackBeforeTheSwayResumes) {
    TestApp app;
    GlideRig rig;
    rig.inputs->IsGround = false;
    // A few frames in the air first, so that setting IsGround afterwards is a landing and not just
    // standing.
    app.Step(5);
    rig.inputs->IsGround = true;
    rig.inputs->move = {1, 0};
    app.Advance(0.2F);
    EXPECT_NEAR(rig.camera->offset.y, rig.glide->maxY, 0.01F);
    EXPECT_TRUE(rig.glide->IsLanding());
    app.Advance(0.25F);
    EXPECT_FALSE(rig.glide->IsLanding());
    app.Step(10);
    // The sign tells the two motions apart: landing lifts the view above zero, while the sway dips
    // below it.
    EXPECT_LT(rig.camera->offset.y, 0) << "swaying again";
}

TEST(CameraRollEffect, TheStrafeKeysRollTheCameraAndATouchscreenKeepsItLevel) {
    TestApp app;
    SceneObject& camera = SceneObject::Create("HunterCamera");
    CameraRollEffect& roll = SceneObject::Create("Roll").Add<CameraRollEffect>();
    roll.virtualCamera = camera;
    SetKey(Key::D, true);
    app.Advance(1.5F);
    EXPECT_NEAR(roll.CurrentRoll(), -roll.rollAmount, 0.05F);
    EXPECT_NEAR(DeltaAngle(ToEuler(camera.LocalRotation()).z, -roll.rollAmount), 0, 0.1F);
    SetKey(Key::A, true);
    app.Advance(1.5F);
    EXPECT_NEAR(roll.CurrentRoll(), 0, 0.05F) << "both held cancel out";

    // D is still down, so without the finger the roll would go back to -rollAmount; a level camera
    // below is the touch's doing.
    SetKey(Key::A, false);
    Input::Get().Push(InputEvents::FingerChanged{1, InputEvents::FingerChanged::Phase::Down, {100, 100}});
    app.Advance(1.5F);
    EXPECT_NEAR(roll.CurrentRoll(), 0, 0.05F);
}

} // namespace
} // namespace Testing
