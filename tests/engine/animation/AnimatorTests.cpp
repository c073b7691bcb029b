/*
 * Runs an animated body frame by frame through fades, triggers, look-at turns and skinning, and
 * checks bone angles. The Body constructor adds three states that rotate just the arm, so one
 * pitch angle tells which state or mix is showing. Requests are made between frames and read back
 * after Step or Advance. The clip test needs no app and samples baked clips directly.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/render/Renderer.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr AnimationId Rest = HashName("Rest");
constexpr AnimationId Raised = HashName("Raised");
constexpr AnimationId Wave = HashName("Wave");

/// The arm's pitch in degrees, in (-180, 180].
float ArmPitch(const SceneObject& arm) {
    return DeltaAngle(0, ToEuler(arm.LocalRotation()).x);
}

/// A small humanoid, facing +Z, whose arm the states swing about X.
struct Body {
    // The root starts inactive so that states and bones are in place before the constructor
    // activates it. The offsets put the head at 1 + 0.2 + 0.3 + 0.3 = 1.8, the height of the
    // look-at points.
    SceneObject& root = SceneObject::CreateInactive("body");
    SceneObject& hips = root.AddChild("Hips", {0, 1, 0});
    SceneObject& spine = hips.AddChild("Spine", {0, 0.2F, 0});
    SceneObject& chest = spine.AddChild("Chest", {0, 0.3F, 0});
    SceneObject& head = chest.AddChild("Head", {0, 0.3F, 0});
    SceneObject& arm = chest.AddChild("Arm", {0.3F, 0, 0});
    Animator& animator = root.Add<Animator>();

    Body() {
        animator.AddState("Rest", BakeClip("Rest", Pose{}.Rotate("Arm", {0, 0, 0})));
        animator.AddState("Raised", BakeClip("Raised", Pose{}.Rotate("Arm", {-90, 0, 0})));
        const PoseKey wave[] = {{0, Pose{}.Rotate("Arm", {0, 0, 0})}, {1, Pose{}.Rotate("Arm", {-60, 0, 0})}};
        animator.AddState("Wave", BakeClip("Wave", wave, false));
        animator.SetBone(HumanBone::Hips, hips);
        animator.SetBone(HumanBone::Spine, spine);
        animator.SetBone(HumanBone::Chest, chest);
        animator.SetBone(HumanBone::Head, head);
        root.SetActive(true);
    }
};

TEST(Animator, ACrossFadeTakesFixedTimeAndChangesTheStateWhenItEnds) {
    TestApp app;
    Body body;
    body.animator.speed = 4; // plays the states faster, but leaves the fade's own time alone
    app.Step();
    EXPECT_EQ(body.animator.CurrentState(), Rest);

    body.animator.CrossFade(Raised, 0.5F);
    // Half the fade has run, so the arm is half way to -90 while the state keeps its old name. At
    // speed 4 the fade would already be over.
    app.Advance(0.25F);
    EXPECT_EQ(body.animator.CurrentState(), Rest);
    EXPECT_TRUE(body.animator.IsInTransition());
    EXPECT_NEAR(ArmPitch(body.arm), -45, 1);

    app.Advance(0.25F);
    EXPECT_EQ(body.animator.CurrentState(), Raised);
    EXPECT_FALSE(body.animator.IsInTransition());
    EXPECT_NEAR(ArmPitch(body.arm), -90, 0.1);
}

TEST(Animator, AFadeThatCutsIntoAnotherStartsFromThePoseShownAndRunsToItsEnd) {
    TestApp app;
    Body body;
    body.animator.CrossFade(Raised, 0.5F);
    app.Advance(0.25F);
    const float shown = ArmPitch(body.arm);

    // Rest is still the current state here, yet the request must fade back from about -45, not
    // snap or be ignored.
    body.animator.CrossFade(Rest, 0.5F);
    app.Step();
    EXPECT_NEAR(ArmPitch(body.arm), shown, 2);
    EXPECT_EQ(body.animator.CurrentState(), Rest);
    // Asked for again every frame, the fade still runs to its end.
    int frames = 1;
    // Counting starts at 1 for the frame stepped above. If a repeated request restarted the fade,
    // the loop would run to its limit of 60.
    for (; body.animator.IsInTransition() && frames < 60; ++frames) {
        body.animator.CrossFade(Rest, 0.5F);
        app.Step();
    }
    EXPECT_NEAR(frames, 30, 1); // half a second at 60 frames a second
    EXPECT_NEAR(ArmPitch(body.arm), 0, 0.1);
}

TEST(Animator, ATriggerPlaysItsStateOnceAndReturnsToThePreviousOne) {
    TestApp app;
    Body body;
    body.animator.CrossFade(Raised, 0);
    app.Step();
    ASSERT_EQ(body.animator.CurrentState(), Raised);

    body.animator.SetTrigger(Wave);
    app.Advance(0.5F);
    EXPECT_EQ(body.animator.CurrentState(), Wave);
    EXPECT_NEAR(ArmPitch(body.arm), -30, 3);

    // The one-second wave is over after 1.5 s in total. The further second below shows that the
    // trigger does not fire again.
    app.Advance(1);
    EXPECT_EQ(body.animator.CurrentState(), Raised);
    EXPECT_NEAR(ArmPitch(body.arm), -90, 0.1);
    app.Advance(1);
    EXPECT_EQ(body.animator.CurrentState(), Raised);
}

TEST(Animator, ClipsLoopOrHoldTheirLastKey) {
    // The later key comes first, so the cases below hold only if BakeClip orders keys by time.
    const PoseKey keys[] = {{1, Pose{}.Rotate("Arm", {-40, 0, 0})}, {0, Pose{}.Rotate("Arm", {0, 0, 0})}};
    const AnimationClipPtr once = BakeClip("once", keys, false);
    const AnimationClipPtr looping = BakeClip("looping", keys, true);
    ASSERT_FLOAT_EQ(once->Length(), 1);

    struct Case {
        const AnimationClip& clip;
        float time;
        float pitch;
    };
    // Without looping the time is clamped: 3 becomes 1 and -1 becomes 0. With looping it wraps:
    // 1.25 becomes 0.25, a quarter of the way to -40.
    for (const Case& c : {Case{*once, 0.5F, -20}, Case{*once, 3, -40}, Case{*once, -1, 0}, Case{*looping, 1.25F, -10},
                          Case{*looping, 2.5F, -20}}) {
        const float pitch = DeltaAngle(0, ToEuler(c.clip.tracks[0].RotationAt(c.clip.LocalTime(c.time))).x);
        EXPECT_NEAR(pitch, c.pitch, 0.1) << c.clip.name << " at " << c.time;
    }
}

TEST(Animator, UnknownStatesAndBonesAreWarningsThatNameTheObject) {
    TestApp app;
    Body body;
    body.animator.AddState("Stray", BakeClip("Stray", Pose{}.Rotate("Tail", {10, 0, 0})));
    body.animator.CrossFade(HashName("Dance"), 0.2F);
    body.animator.SetTrigger(HashName("Jump"));
    app.Step();
    EXPECT_EQ(body.animator.CurrentState(), Rest);
    const std::vector<std::string> warnings = app.TakeLog(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 3);
    // The missing Tail is reported last although its state was added first, so AddState itself
    // gives no warning.
    EXPECT_THAT(warnings[0], HasSubstr("'body'"));
    EXPECT_THAT(warnings[1], HasSubstr("trigger"));
    EXPECT_THAT(warnings[2], HasSubstr("'Tail'"));
}

TEST(Animator, TheLookAtTurnsTheHeadTowardItsPointWithinTheClamp) {
    struct Case {
        Vec3 point;
        float clamp;
        float expectedYaw;
    };
    // From the head, the points lie at yaw 45, 135 and -90. The clamp limits the turn to (1 -
    // clamp) * 180 degrees: 0.5 cuts 135 to 90, 0 lets it through and 1 allows none.
    for (const Case& c : {Case{{1, 1.8F, 1}, 0.5F, 45}, Case{{1, 1.8F, -1}, 0.5F, 90}, Case{{1, 1.8F, -1}, 0, 135},
                          Case{{-1, 1.8F, 0}, 1, 0}}) {
        TestApp app;
        Body body;
        Subscription lookAt = body.animator.OnLookAtPass.Subscribe([&] {
            body.animator.lookAtWeights = {.overall = 1, .body = 0, .head = 1, .clamp = c.clamp};
            body.animator.lookAtPosition = c.point;
        });
        app.Step();
        EXPECT_NEAR(DeltaAngle(0, body.head.Yaw()), c.expectedYaw, 1) << c.point.z << " clamp " << c.clamp;
        EXPECT_NEAR(DeltaAngle(0, body.chest.Yaw()), 0, 0.01);
    }
}

TEST(Animator, TheBodyWeightBendsSpineAndChestAndTheTurnDoesNotGather) {
    TestApp app;
    Body body;
    // The point is 90 degrees to the side. The spine takes 45 and the chest adds 45 on top; the
    // head has no weight and is carried along.
    body.animator.lookAtWeights = {.overall = 1, .body = 1, .head = 0, .clamp = 0};
    body.animator.lookAtPosition = body.head.Position() + Vec3{1, 0, 0};
    // A turn added to the last frame's result would grow over ten frames.
    app.Step(10);
    EXPECT_NEAR(DeltaAngle(0, body.spine.Yaw()), 45, 1);
    EXPECT_NEAR(DeltaAngle(0, body.chest.Yaw()), 90, 1);
    EXPECT_NEAR(DeltaAngle(0, body.head.Yaw()), 90, 1);

    body.animator.lookAtWeights.overall = 0;
    app.Step();
    EXPECT_NEAR(DeltaAngle(0, body.head.Yaw()), 0, 0.01);
}

TEST(Animator, BonesAndBoundsMoveWhileTheRenderersAreDisabled) {
    TestApp app;
    Body body;
    // One vertex, half a metre down the arm.
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {body.arm.PointToWorld({0, -0.5F, 0})};
    mesh->boneWeights = {BoneWeights{}};
    // Taken from the resting arm, this maps the vertex to (0, -0.5, 0) in the arm's space, so the
    // bone can carry it along.
    mesh->bindPoses = {body.arm.WorldToLocal()};
    SkinnedMeshRenderer& skin = body.root.AddChild("skin").Add<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.bones = {body.arm};
    skin.SetEnabled(false);

    body.animator.CrossFade(Raised, 0);
    app.Step();
    const Vec3 hand = body.arm.PointToWorld({0, -0.5F, 0});
    // The point moves from (0.3, 1, 0) to (0.3, 1.5, 0.5), about 0.71 away, so a skin stuck at its
    // bind pose would fail below.
    ASSERT_GT(glm::distance(hand, mesh->positions[0]), 0.5F);
    std::vector<Vec3> baked;
    skin.BakePositions(baked);
    EXPECT_THAT(baked, ElementsAre(IsNear(hand, 1e-4F)));
    EXPECT_THAT(skin.WorldBounds().Center(), IsNear(hand, 1e-4F));
}

/// Reads the arm in its late update, after the frame's animation.
class ArmReader final : public Component {
public:
    SceneObject* arm = nullptr;
    std::vector<float> pitches;

private:
    void OnLateUpdate() override { pitches.push_back(std::round(ArmPitch(*arm))); }
};

TEST(Animator, EachFramePosesEnabledAnimatorsBeforeTheLateUpdates) {
    TestApp app;
    app.frameTime = 0.1F;
    Body body;
    ArmReader& reader = body.root.Add<ArmReader>();
    reader.arm = &body.arm;
    body.animator.CrossFade(Wave, 0);
    // The wave turns 6 degrees per 0.1 s frame. Disabled, the arm holds -12; enabled again, it
    // goes on to -18 without catching up on the missed frame.
    app.Step(2);
    body.animator.SetEnabled(false);
    app.Step();
    body.animator.SetEnabled(true);
    app.Step();
    EXPECT_THAT(reader.pitches, ElementsAre(-6, -12, -12, -18));
}

} // namespace
} // namespace Testing
