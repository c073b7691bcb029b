/*
 * Plays a first-person hunter through simulated devices and events and checks its movement, jumps,
 * dash, climbing, capsule and look. FirstPersonTest prepares the controller that Spawn creates,
 * and `body` gives access to the character's parts. Walking, jumping and footsteps run at several
 * frame rates, because their results must not depend on the length of a frame. FootstepCounter
 * adds a sound component to the hunter and counts what it plays.
 */
#include "content/characters/AvatarControls.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/LocalAudioSource.h"
#include "game/hunter/FirstPersonController.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

#include <cmath>

namespace Testing {
namespace {

/// A capsule hunter on a floor, its devices live, with the gentle dash the levels use.
class FirstPersonTest : public ControllerTest<FirstPersonController> {
protected:
    void Prepare(FirstPersonController& controller) override {
        controller.WallLayer = WorldLayers;
        controller.dashUpwardForce = 0.2F;
    }
};

// Each TEST_P runs once for every entry of FrameRates, and hands its rate to Spawn.
class FirstPersonAtFrameRate : public FirstPersonTest, public testing::WithParamInterface<float> {};

TEST_P(FirstPersonAtFrameRate, ItWalksAtItsSpeedAndJumpsTwiceButNotThrice) {
    FirstPersonController& controller = Spawn({}, GetParam());
    SetKey(Key::W, true);
    // The first second is for getting up to speed; only the distance covered in the next one is
    // measured.
    app.Advance(1);
    const float z = body.Position().z;
    app.Advance(1);
    EXPECT_NEAR(body.Position().z - z, controller.MoveSpeed, 0.08F);
    SetKey(Key::W, false);

    Tap(Key::Space);
    // The second tap must come after the hunter has left the ground, so that it is spent as an air
    // jump.
    ASSERT_TRUE(app.AdvanceUntil([&] { return !controller.Grounded; }, 1));
    Tap(Key::Space);
    EXPECT_EQ(controller.RemainingJumps(), 0);
    const float peak = Peak(0.4F);
    Tap(Key::Space);
    EXPECT_LT(Peak(2), peak + 0.01F) << "a third press in the air does nothing";
    EXPECT_GT(peak, 1.5F) << "the air jump rose above the single jump's height";
    EXPECT_LT(body.Position().y, 0.02F);
    EXPECT_EQ(controller.RemainingJumps(), controller.JumpCount) << "landing restores the jumps";
}

/// Counts the footsteps a hunter's sound component plays.
struct FootstepCounter {
    int steps = 0;
    Subscription listener;

    explicit FootstepCounter(SceneObject& hunter) {
        auto& sounds = hunter.Add<Vantro::Audio::LocalAudioSource>();
        const auto clip = std::make_shared<AudioClip>(std::vector<float>(800), 8000);
        sounds.footstepClips = {clip, clip};
        // The callback keeps `this`, so the counter must not be moved or copied while it listens.
        listener = sounds.audioSource->OnPlayed.Subscribe([this](const AudioClipPtr&, float) { ++steps; });
    }

    /// The steps counted while `seconds` go by.
    int During(TestApp& app, float seconds) {
        // Works with a difference, so one counter can measure several stretches in a row.
        const int before = steps;
        app.Advance(seconds);
        return steps - before;
    }
};

TEST_P(FirstPersonAtFrameRate, FootstepsKeepThePaceOfWalkingAndStopStandingOrInTheAir) {
    FirstPersonController& controller = Spawn({}, GetParam());
    FootstepCounter footsteps{*body.object};
    EXPECT_EQ(footsteps.During(app, 1), 0) << "standing";

    SetKey(Key::W, true);
    // Leaves the acceleration out of the count, since the pace holds only at full speed.
    app.Advance(0.5F);
    // At full speed a step falls every half second.
    EXPECT_NEAR(footsteps.During(app, 4), 8, 1);
    SetKey(Key::W, false);
    // Time to slow down, so that a last step while braking is not taken for one while standing.
    app.Advance(0.3F);
    EXPECT_EQ(footsteps.During(app, 1), 0) << "stopped";

    SetKey(Key::W, true);
    SetKey(Key::Space, true);
    ASSERT_TRUE(app.AdvanceUntil([&] { return !controller.Grounded; }, 1));
    int inTheAir = 0;
    // Ends on landing, or after two seconds' worth of frames: 120 of them at a rate of 60. W stays
    // down, so only being airborne can silence the steps.
    for (int frame = 0; float(frame) < 2 * GetParam() && !controller.Grounded; ++frame)
        inTheAir += footsteps.During(app, app.frameTime);
    // Tells a real landing from the loop running out of frames.
    EXPECT_TRUE(controller.Grounded) << "it lands";
    EXPECT_EQ(inTheAir, 0) << "no steps in a jump";
}

INSTANTIATE_TEST_SUITE_P(Rates, FirstPersonAtFrameRate, testing::ValuesIn(FrameRates));

TEST_F(FirstPersonTest, HoldingSprintDashesOnceAndAgainAfterEachCooldown) {
    FirstPersonController& controller = Spawn();
    SetKey(Key::Shift, true);
    std::vector<double> starts;
    bool was = false;
    for (int frame = 0; frame < 230; ++frame) {
        app.Step();
        if (controller.IsDashing() && !was)
            starts.push_back(Time::Now());
        // Remembering the last frame turns a dash that spans many frames into a single start.
        was = controller.IsDashing();
    }
    ASSERT_EQ(starts.size(), 4U);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], controller.dashKD, 2 * app.frameTime);
    // 10 m/s for half a second, four times, forward.
    EXPECT_NEAR(body.Position().z, 4 * controller.dashForce * controller.dashTime, 1);
    EXPECT_LT(body.Position().y, 0.05F);
}

TEST_F(FirstPersonTest, ItKeepsClimbingSidewaysAlongAWallAndLetsGoBackingAwayAtAnAngle) {
    WallAt(0.7F);
    FirstPersonController& controller = Spawn();
    app.Step();
    EXPECT_TRUE(controller.IsClimbing());
    SetKey(Key::D, true);
    app.Step(10);
    EXPECT_TRUE(controller.IsClimbing()) << "sideways is a dot product of 0";
    // D is still held, so the two keys give a diagonal. Its angle to the wall's direction is 135°,
    // a dot product of about -0.71, against 0 for moving sideways alone.
    SetKey(Key::S, true);
    app.Step(3);
    EXPECT_FALSE(controller.IsClimbing()) << "backing away at 135° lets go";
}

TEST_F(FirstPersonTest, TappingJumpAgainstAWallThatCannotBeClimbedNeverScalesIt) {
    SceneObject& shell = Block("shell", {0, 5, 0.8F}, {6, 10, 1}).Object();
    shell.SetLayer(Layer::Shell);
    FirstPersonController& controller = Spawn();
    // The shell counts as ground here, so a ground check that touched its side could hand back the
    // jumps at every tap. The block is ten metres tall, which leaves plenty of room to climb if
    // that happened.
    controller.GroundLayers = LayerMask::Of(Layer::Level, Layer::Shell);
    controller.GroundedRadius = Content::HunterGroundCheckRadius;
    SetKey(Key::W, true);
    float peak = 0;
    // Far more taps than the hunter has jumps, with the height sampled in the frames after each
    // one.
    for (int tap = 0; tap < 40; ++tap) {
        Tap(Key::Space, 3);
        for (int frame = 0; frame < 6; ++frame) {
            app.Step();
            peak = std::max(peak, body.Position().y);
        }
    }
    EXPECT_LT(peak, 2 * controller.JumpHeight + 0.3F) << "a ground jump and one air jump, and no more";
}

TEST_F(FirstPersonTest, ThePoseEventsChangeTheCapsuleAndAMissingPoseRestoresIt) {
    MatchStage stage;
    FirstPersonController& controller = Spawn();
    controller.PoseSettings = {{"Ball", 0.8F, 0.6F, {0, 0.4F, 0}}};
    stage.Bus().OnPoseSelected.Raise("Ball");
    EXPECT_EQ(body.capsule->Shape(), (Capsule{0.8F, 0.6F, {0, 0.4F, 0}}));
    // Raised while the Ball capsule is on, so this shows a change back to the normal shape and not
    // merely an unknown name being ignored.
    stage.Bus().OnPoseSelected.Raise("Missing");
    EXPECT_EQ(body.capsule->Shape(), controller.NormalCapsule());
    // Only the horizontal position is compared; the height is left out.
    EXPECT_EQ(Horizontal(body.Position()), Vec3{}) << "no push-out";
}

TEST_F(FirstPersonTest, MouseLookTurnsTheBodyAndPitchesTheTargetAndNotANumberIsIgnored) {
    FirstPersonController& controller = Spawn();
    MoveMouse({100, 0});
    app.Step();
    EXPECT_NEAR(body.object->Yaw(), 100 * body.devices->mouseLookGain, 0.01F);
    MoveMouse({0, 100});
    app.Step();
    EXPECT_NEAR(controller.CameraPitchTarget(), -100 * body.devices->mouseLookGain, 0.01F) << "mouse up looks up";
    // Compared as an angle difference because Euler angles wrap: 350° and -10° are the same pitch.
    EXPECT_NEAR(DeltaAngle(ToEuler(body.cameraTarget->LocalRotation()).x, controller.CameraPitchTarget()), 0, 0.01F);

    // With the devices off, the values written by hand below are what the controller gets to see.
    body.devices->SetEnabled(false);
    const float yaw = body.object->Yaw();
    body.inputs->move = {std::nanf(""), 0};
    body.inputs->look = {std::nanf(""), 1};
    app.Step(5);
    EXPECT_TRUE(IsFinite(body.Position()));
    EXPECT_FLOAT_EQ(body.object->Yaw(), yaw);
    // The bad move is replaced by zero and not just skipped, so it cannot linger in the input
    // state.
    EXPECT_EQ(body.inputs->move, Vec2{});
}

} // namespace
} // namespace Testing
