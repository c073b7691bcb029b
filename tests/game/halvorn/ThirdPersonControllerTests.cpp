/*
 * Drives a third-person body through walking, jumping, climbing, looking and pushing, and compares
 * its motion with the controller's own settings. Most tests push keys or mouse moves, which take
 * the path through the devices and the input state; others write the input state directly, some of
 * them with the devices off so that nothing overwrites it. Every result is read after stepped
 * frames, because the controller moves the body frame by frame.
 */
#include "engine/physics/RigidBody.h"
#include "game/halvorn/BasicRigidBodyPush.h"
#include "game/halvorn/ThirdPersonController.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"

#include <cmath>

namespace Testing {
namespace {

using Halvorn::ThirdPersonController;

/// sqrt(0.1 × 2 × 15): the vault hop's take-off speed.
constexpr float VaultSpeed = 1.7320508F;

/// A capsule body with a third-person controller on a floor.
class ThirdPersonTest : public ControllerTest<ThirdPersonController> {
protected:
    // Without wall layers the controller would find nothing to climb.
    void Prepare(ThirdPersonController& controller) override { controller.WallLayers = WorldLayers; }
};

class ThirdPersonAtFrameRate : public ThirdPersonTest, public testing::WithParamInterface<float> {};

TEST_P(ThirdPersonAtFrameRate, WalkingAndJumpingFeelTheSame) {
    ThirdPersonController& controller = Spawn({}, GetParam());
    SetKey(Key::W, true);
    // The first second is for getting up to speed. Distance is measured over the next one, so it
    // should equal MoveSpeed at any frame rate.
    app.Advance(1);
    EXPECT_FLOAT_EQ(controller.Speed(), controller.MoveSpeed);
    const Vec3 from = body.Position();
    app.Advance(1);
    EXPECT_NEAR(body.Position().z - from.z, controller.MoveSpeed, 0.05F);
    EXPECT_NEAR(body.Position().x, 0, 1e-3F);
    EXPECT_NEAR(body.Position().y, 0, 0.03F) << "it stays on the floor";

    SetKey(Key::Space, true);
    // 6 m/s against 15 m/s² rises 1.2 m; the step of a frame costs a little at the top.
    EXPECT_NEAR(Peak(1), controller.JumpHeight, 0.12F);
    EXPECT_NEAR(body.Position().y, 0, 0.03F) << "and lands again";
}

// Repeats the test for every entry of FrameRates, so movement that depends on the length of a
// frame fails at one of them.
INSTANTIATE_TEST_SUITE_P(Rates, ThirdPersonAtFrameRate, testing::ValuesIn(FrameRates));

TEST_F(ThirdPersonTest, AHeldJumpJumpsOnceAndTheNextNeedsAReleaseAndTheTimeout) {
    ThirdPersonController& controller = Spawn();
    SetKey(Key::Space, true);
    // Rising at 6 m/s against 15 m/s² takes 0.4 s and the whole flight 0.8 s, so after 1.5 s the
    // body is down again and the next peak is measured from the floor.
    EXPECT_GT(Peak(1.5F), 1);
    EXPECT_LT(Peak(1), 0.05F) << "still held: no second jump";

    SetKey(Key::Space, false);
    app.Step();
    SetKey(Key::Space, true);
    // Three frames at nearly 6 m/s lift the body a little under 0.3 m, clearly above the 0.1 m
    // asked for.
    app.Step(3);
    ASSERT_GT(body.Position().y, 0.1F) << "a fresh press jumps";
    SetKey(Key::Space, false);
    // Released in the air and pressed again in the very frame of landing: still a fresh press.
    ASSERT_TRUE(app.AdvanceUntil([&] { return controller.Grounded && body.Position().y < 0.01F; }, 2));
    SetKey(Key::Space, true);
    app.Advance(0.3F);
    EXPECT_LT(body.Position().y, 0.01F) << "within the timeout after landing the press waits";
    // The key has stayed down since landing, so the press is kept through the timeout and not
    // thrown away.
    EXPECT_GT(Peak(1), 1) << "and jumps once the timeout has run out";
}

TEST_F(ThirdPersonTest, StandingStillAtAWallClimbsItWithTheJumpKeyOrTheGamepadsJumpButton) {
    WallAt(0.5F);
    ThirdPersonController& controller = Spawn();
    std::vector<bool> told;
    // Without a role manager, the body the devices drive is the human's.
    ASSERT_TRUE(controller.IsLocalPlayer());
    app.Step();
    EXPECT_TRUE(controller.IsClimbing()) << "a wall within reach holds a body that stands still";
    const float y = body.Position().y;
    app.Advance(0.5F);
    EXPECT_NEAR(body.Position().y, y, 1e-3F) << "no gravity while holding on";

    SetKey(Key::Space, true);
    app.Advance(0.5F);
    // The plain offsets further down build on a ClimbSpeed of 2: up 0.5 s gives 1 m, down 0.25 s
    // leaves 0.5, up 0.5 s gives 1.5, down 0.5 s leaves 0.5. Another speed needs other numbers
    // there.
    EXPECT_NEAR(body.Position().y - y, 0.5F * controller.ClimbSpeed, 0.05F);
    SetKey(Key::Space, false);
    SetKey(Key::C, true);
    app.Advance(0.25F);
    EXPECT_NEAR(body.Position().y - y, 0.5F, 0.05F) << "C climbs down";
    SetKey(Key::C, false);

    // On a gamepad the jump button climbs too.
    SetKey(Key::PadA, true);
    app.Advance(0.5F);
    EXPECT_NEAR(body.Position().y - y, 1.5F, 0.05F);
    SetKey(Key::PadA, false);
    SetKey(Key::PadB, true);
    app.Advance(0.5F);
    EXPECT_NEAR(body.Position().y - y, 0.5F, 0.05F);
}

TEST_F(ThirdPersonTest, WhilePaintingAClimberNeitherRisesNorFallsAndAJumpDoesNothing) {
    WallAt(0.5F);
    Spawn();
    app.Step();
    // Set only after a frame at the wall, so that the body already holds on when movement is
    // switched off.
    body.inputs->disableMovement = true;
    const float y = body.Position().y;
    body.inputs->jumpHeld = true;
    app.Advance(1);
    EXPECT_NEAR(body.Position().y, y, 1e-3F);

    body.object->SetPosition({0, 0, -5});
    app.Advance(1);
    EXPECT_LT(body.Position().y, 0.05F) << "on open ground the held jump does not jump either";
}

TEST_F(ThirdPersonTest, WalkingIntoABlockWithTheJumpHeldClimbsItAndWalksOnOverTheEdge) {
    // The front face is at z = 0.5, the top at 1.5 m, and the top runs on to z = 8.5, so the body
    // cannot walk off the far side during the test.
    Block("block", {0, 0.75F, 4.5F}, {4, 1.5F, 8});
    ThirdPersonController& controller = Spawn();
    SetKey(Key::W, true);
    SetKey(Key::Space, true);
    bool climbed = false;
    // At 60 frames a second this is 1.5 s: about 0.75 s to climb 1.5 m at 2 m/s, and the rest to
    // walk on over the top. Climbing is noted along the way because it is over by the end.
    for (int frame = 0; frame < 90; ++frame) {
        app.Step();
        climbed = climbed || controller.IsClimbing();
    }
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(controller.IsClimbing());
    EXPECT_NEAR(body.Position().y, 1.5F, 0.05F) << "it stands on top";
    EXPECT_GT(body.Position().z, 1) << "and has walked on without snagging on the edge";
}

TEST_F(ThirdPersonTest, AJumpSoonAfterAClimbIsOnlyTheVaultHop) {
    ThirdPersonController& controller = Spawn();
    // Climb for a moment at a wall that is then taken away, so the body lands straight from the climb.
    BoxCollider& wall = WallAt(0.5F);
    app.Step(3);
    ASSERT_TRUE(controller.IsClimbing());
    wall.Object().SetActive(false);
    app.Step();
    ASSERT_FALSE(controller.IsClimbing());
    body.inputs->jumpHeld = true;
    app.Step();
    // One frame of gravity, 15 / 60 = 0.25, is already taken off, leaving about 1.48 m/s; a full
    // jump would still be near 5.75. The hop rises 1.732² / 30 = 0.1 m, hence the limit of 0.15
    // below.
    EXPECT_NEAR(body.capsule->Velocity().y, VaultSpeed - 15 * app.frameTime, 0.05F);
    EXPECT_LT(Peak(1), 0.15F);
}

TEST_F(ThirdPersonTest, MouseUpLooksUpAndThePitchStopsAtItsLimits) {
    ThirdPersonController& controller = Spawn();
    const float pitch = controller.CameraPitchTarget();
    EXPECT_FLOAT_EQ(pitch, controller.InitialCameraPitch);
    MoveMouse({0, 50});
    app.Step();
    EXPECT_LT(controller.CameraPitchTarget(), pitch) << "a smaller pitch looks higher";
    // Far more movement than the range allows, so the target must rest exactly on the limit.
    // Turning sideways at the same time lets the roll check below cover a combined turn.
    for (int frame = 0; frame < 60; ++frame) {
        MoveMouse({30, 200});
        app.Step();
    }
    EXPECT_FLOAT_EQ(controller.CameraPitchTarget(), controller.BottomClamp);
    EXPECT_NE(controller.CameraYawTarget(), 0);
    // Reading angles back from a rotation may give 330 where -30 was set, so they are compared as
    // differences on the circle.
    const Vec3 euler = ToEuler(body.cameraTarget->Rotation());
    EXPECT_NEAR(DeltaAngle(euler.x, controller.BottomClamp), 0, 0.01F);
    EXPECT_NEAR(DeltaAngle(euler.z, 0), 0, 0.01F) << "no roll";

    for (int frame = 0; frame < 60; ++frame) {
        MoveMouse({0, -200});
        app.Step();
    }
    EXPECT_FLOAT_EQ(controller.CameraPitchTarget(), controller.TopClamp);
}

TEST_F(ThirdPersonTest, AFreeCursorTurnsNothingAndTheJumpOfTheCaptureDoesNotSnapTheView) {
    ThirdPersonController& controller = Spawn();
    const float yaw = controller.CameraYawTarget();
    Input::Get().cursorLocked = false;
    // A frame passes with the cursor free before the mouse moves, so the move is not mistaken for
    // one made while locked.
    app.Step();
    MoveMouse({300, 0});
    app.Step();
    EXPECT_FLOAT_EQ(controller.CameraYawTarget(), yaw) << "moving a free cursor over a window";

    Input::Get().cursorLocked = true;
    MoveMouse({-500, 200});
    app.Step();
    EXPECT_FLOAT_EQ(controller.CameraYawTarget(), yaw) << "the warp to the middle as the capture begins";
    // This next move must count in full: one jump is dropped after the capture, not a stretch of
    // input.
    MoveMouse({10, 0});
    app.Step();
    EXPECT_NEAR(controller.CameraYawTarget(), yaw + 10 * body.devices->mouseLookGain, 1e-4F);
}

TEST_F(ThirdPersonTest, NotANumberInMoveOrLookCountsAsZero) {
    ThirdPersonController& controller = Spawn();
    const float yaw = controller.CameraYawTarget();
    // With the devices on, their own values could replace the ones written here.
    body.devices->SetEnabled(false);
    // One bad component voids the whole vector, even the valid 1 beside it. If it got through, it
    // would spread into position and yaw, and adding to a NaN never brings back a number.
    body.inputs->move = {std::nanf(""), 1};
    body.inputs->look = {1, std::nanf("")};
    app.Step(10);
    EXPECT_TRUE(IsFinite(body.Position()));
    EXPECT_EQ(body.inputs->move, Vec2{});
    EXPECT_EQ(body.inputs->look, Vec2{});
    EXPECT_FLOAT_EQ(controller.CameraYawTarget(), yaw);
}

TEST_F(ThirdPersonTest, TheSpeedSnapsWithinATenthAndOtherwiseStepsInRoundedFractions) {
    ThirdPersonController& controller = Spawn();
    // Makes the length of the input scale the speed, so the half push below aims for 1 instead of
    // 2.
    body.inputs->analogMovement = true;
    body.devices->SetEnabled(false);
    body.inputs->MoveInput({0, 1});
    app.Step();
    // From standing: 0 → 2 by 10 × 1/60 of the way.
    EXPECT_FLOAT_EQ(controller.Speed(), 0.333F);
    app.Advance(1);
    // The steps shrink as the gap closes, so the exact 2 comes from the snap once less than 0.1 is
    // left.
    EXPECT_FLOAT_EQ(controller.Speed(), 2);
    body.inputs->MoveInput({0, 0.5F});
    app.Step();
    // From 2 toward 1 by a sixth gives 1.8333, rounded to 1.833.
    EXPECT_FLOAT_EQ(controller.Speed(), Halvorn::RoundToThousandths(2 + (1 - 2) / 6.0F));
}

TEST_F(ThirdPersonTest, WalkingTurnsTheBodyTowardTheMovementRelativeToTheCamera) {
    Spawn();
    SetKey(Key::D, true);
    app.Advance(1);
    // The camera looks along +Z, so its right is +X and the body turns to a yaw of 90.
    EXPECT_NEAR(body.object->Yaw(), 90, 1);
    EXPECT_GT(body.Position().x, 1.5F);
}

TEST_F(ThirdPersonTest, ABodyPushedFromAboveGetsNoImpulseAndOneWalkedIntoIsShoved) {
    Spawn();
    BasicRigidBodyPush& push = body.object->Add<BasicRigidBodyPush>();
    push.canPush = true;
    push.pushLayers = LayerMask::Of(Layer::Default);
    SceneObject& crate = SceneObject::Create("crate");
    crate.SetPosition({0, 0.25F, 1});
    crate.Add<BoxCollider>(Vec3{0.5F});
    RigidBody& loose = crate.Add<RigidBody>();
    // Standing on it: the contact moves down more steeply than the limit.
    body.capsule->OnHit.Raise(CharacterHit{crate.Get<BoxCollider>(), {}, {0, 1, 0}, Normalized(Vec3{0, -0.5F, 0.3F})});
    // The hit was raised by hand with a direction of about (0, -0.86, 0.51). It does have a
    // forward part, so the steepness check is what keeps the crate still.
    EXPECT_EQ(loose.Velocity(), Vec3{});
    SetKey(Key::W, true);
    app.Advance(1);
    EXPECT_GT(crate.Position().z, 1.05F) << "walked into, it slides away";
}

} // namespace
} // namespace Testing
