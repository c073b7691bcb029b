/*
 * Follows a hider's animation from three sides: the speed that picks a gait, the poses asked for
 * directly or over the match bus, and the collider baked from the animated shape. Character and
 * PosedBody put their parts together while inactive and then switch them on, so start-up sees a
 * complete object. The tests change a speed or a state, advance the app past the fade, and compare
 * the controller's state with the animator's, or cast rays at the baked shape. Calls that take
 * effect at once are checked before the next frame.
 */
#include "engine/animation/Pose.h"
#include "engine/physics/Physics.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotIKLookController.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/hider/AnimatedMeshCollider.h"
#include "game/hider/HiderAnimationController.h"
#include "game/hider/HiderPoseManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

/// A controller that reports whatever speed the test gives it, at the default walking pace of 2.
class SteppedMotion final : public Halvorn::CharacterMotor {
public:
    void SetSpeed(float speed) { _speed = speed; }
};

/// A body of one bone, "Arm", that points forward at rest and up in "Raised".
AnimationClipPtr ArmClip(std::string name, float pitch) {
    return BakeClip(std::move(name), Pose{}.Rotate("Arm", {pitch, 0, 0}));
}

// Only "Raised" moves the arm. The other states share one flat pose, so tests tell them apart by
// name hash, and only the switch to "Raised" can be seen by a ray.
void AddStates(Animator& animator) {
    for (const char* state : {"Idle", "Walking", "Run", "HidePose_Box", "Pose1"})
        animator.AddState(state, ArmClip(state, 0));
    animator.AddState("Raised", ArmClip("Raised", -90));
}

/// A character as the scene builds one: the controllers on the root, the animator below it.
struct Character {
    Handle<SteppedMotion> motion;
    Handle<Animator> animator;
    Handle<HiderAnimationController> animation;

    /// `isBot` gives the root a bot's brain; `ownLook` gives its animator a look-at of its own.
    explicit Character(bool isBot = false, bool ownLook = false) {
        SceneObject& root = SceneObject::CreateInactive("Hider");
        if (isBot)
            root.Add<Vantro::AI::BotAIController>();
        motion = root.Add<SteppedMotion>();
        SceneObject& body = root.AddChild("Body");
        body.AddChild("Arm");
        animator = body.Add<Animator>();
        AddStates(*animator);
        // The weight of 0.5 marks this look-at, so that a later test can tell it was kept and not
        // replaced by a new one.
        if (ownLook)
            body.Add<Vantro::AI::BotIKLookController>().bodyWeight = 0.5F;
        animation = root.Add<HiderAnimationController>();
        root.SetActive(true);
    }

    /// Runs at `speed` long enough for any fade to end.
    void Move(TestApp& app, float speed) {
        motion->SetSpeed(speed);
        app.Advance(0.5F);
    }
};

TEST(HiderAnimationController, FindsItsPartsAndStartsIdle) {
    TestApp app;
    Character character;
    EXPECT_EQ(character.animation->animator.Get(), character.animator.Get());
    EXPECT_EQ(character.animation->thirdPersonController.Get(), character.motion.Get());
    app.Step();
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Idle);
    EXPECT_EQ(character.animation->CurrentAnimation(), HashName("Idle"));
}

TEST(HiderAnimationController, GivesEveryBotsAnimatorOneLookAtAndTheHumanNone) {
    TestApp app;
    const Character human;
    const Character bot{true};
    const Character tuned{true, true};
    app.Step();
    // The look-at is searched for on the animator's object, the child "Body", and not on the root
    // that holds the bot's brain.
    auto looks = [](const Character& character) {
        return character.animator->Object().GetAll<Vantro::AI::BotIKLookController>();
    };
    EXPECT_TRUE(looks(human).empty());
    EXPECT_EQ(looks(bot).size(), 1U);
    ASSERT_EQ(looks(tuned).size(), 1U);
    EXPECT_EQ(looks(tuned).front()->bodyWeight, 0.5F) << "the template's own settings stay";
}

TEST(HiderAnimationController, WarnsWithoutAnimatorOrController) {
    TestApp app;
    SceneObject::Create("Lonely").Add<HiderAnimationController>();
    // Both warnings must be logged as soon as the component is added to the active object, in this
    // order and with no third one.
    EXPECT_THAT(app.TakeLog(Log::Level::Warning),
                testing::ElementsAre(testing::HasSubstr("Animator"), testing::HasSubstr("ThirdPersonController")));
    // Nothing is asserted afterwards: the frames only have to run through with neither an animator
    // nor a motor to work on.
    app.Step(3);
}

TEST(HiderAnimationController, PicksTheGaitAndItsPlaybackSpeedFromTheSpeed) {
    struct Case {
        float speed;
        HiderState state;
        const char* animation;
        float playback;
    };
    // The walking pace is 2: playback is speed / 2 within 0.3..1.5.
    const std::vector<Case> cases{
        {0.05F, HiderState::Idle, "Idle", 1},
        {0.1F, HiderState::Walking, "Walking", 0.3F},
        {0.4F, HiderState::Walking, "Walking", 0.3F},
        {1, HiderState::Walking, "Walking", 0.5F},
        {1.5F, HiderState::Run, "Run", 0.75F},
        {2, HiderState::Run, "Run", 1},
        {5, HiderState::Run, "Run", 1.5F},
        {0, HiderState::Idle, "Idle", 1},
    };
    TestApp app;
    Character character;
    // The rows run in order on one character, so each also tests the change from the row before.
    // Walking starts somewhere above 0.05 and no later than 0.1, running above 1 and no later than
    // 1.5. At 0.4 the ratio 0.2 is raised to 0.3, and at 5 the ratio 2.5 is cut to 1.5. The last
    // row returns from a run to show that idling restores playback 1 instead of keeping the old
    // rate.
    for (const Case& c : cases) {
        character.Move(app, c.speed);
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(character.animation->CurrentState(), c.state);
        EXPECT_EQ(character.animator->CurrentState(), HashName(c.animation));
        EXPECT_FLOAT_EQ(character.animator->speed, c.playback);
    }
    // A controller without a walking pace plays the walk as it was made, rather than at a speed of infinity.
    character.motion->MoveSpeed = 0;
    character.Move(app, 1);
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Walking);
    EXPECT_FLOAT_EQ(character.animator->speed, 1);
}

TEST(HiderAnimationController, HoldsAPoseWhileMovingUntilItStopsHiding) {
    TestApp app;
    Character character;
    app.Step();
    // An empty pose name falls back to "HidePose_Box". The speed of 3 set next would select Run if
    // the pose did not take precedence.
    character.animation->Hide("");
    character.Move(app, 3);
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Hide);
    EXPECT_EQ(character.animator->CurrentState(), HashName("HidePose_Box"));

    // Choosing the pose already shown plays its fade again.
    character.animation->Hide("HidePose_Box");
    EXPECT_TRUE(character.animator->IsInTransition());

    character.animation->StopHiding();
    // StopHiding sets Idle at once; the gait is chosen again only in the next frame, and since the
    // speed is still 3 it becomes Run.
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Idle);
    app.Step();
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Run);
    // When nothing is hidden the call must change nothing. Falling back to Idle here would
    // interrupt a running character.
    character.animation->StopHiding();
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Run);
}

TEST(HiderAnimationController, ADisabledControllerLeavesTheBodyIdleAtNormalSpeed) {
    TestApp app;
    Character character;
    character.Move(app, 5);
    // Playback has to be off its normal value first, or the final check for 1 would pass without
    // any reset.
    ASSERT_FLOAT_EQ(character.animator->speed, 1.5F);
    // The test does not lower the speed of 5, so the idle state has to follow from the controller
    // being disabled.
    character.motion->SetEnabled(false);
    app.Advance(0.5F);
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Idle);
    EXPECT_EQ(character.animator->CurrentState(), HashName("Idle"));
    EXPECT_FLOAT_EQ(character.animator->speed, 1);
}

TEST(HiderPoseManager, PlaysThePosesTheBusAnnounces) {
    TestApp app;
    MatchStage stage;
    Character character;
    auto& poses = SceneObject::Create("Poses").Add<Vantro::Hider::HiderPoseManager>();
    poses.animationController = character.animation;
    // This frame lets the manager and the character start before the first announcement is raised.
    app.Step();
    stage.Bus().OnPoseSelected.Raise("Pose1");
    app.Advance(0.5F);
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Hide);
    EXPECT_EQ(character.animator->CurrentState(), HashName("Pose1"));
    stage.Bus().OnPoseCleared.Raise();
    // Read without a frame in between: clearing a pose leaves the Hide state during the raise
    // itself.
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Idle);

    // Without its controller it ignores the bus.
    poses.animationController = {};
    stage.Bus().OnPoseSelected.Raise("Pose1");
    EXPECT_EQ(character.animation->CurrentState(), HiderState::Idle);
}

/// A body whose one bone carries a small box forward of it, with the posed collider beside its skinned renderer.
struct PosedBody {
    Handle<Animator> animator;
    Handle<Vantro::AnimatedMeshCollider> baker;

    explicit PosedBody(bool everyFrame = false, bool withAnimator = true) {
        SceneObject& body = SceneObject::CreateInactive("Body");
        SceneObject& arm = body.AddChild("Arm");
        auto mesh = std::make_shared<Mesh>(*Primitives::Cube());
        // The cube is copied first, so the primitive stays as it was. Its vertices shrink to 0.4
        // of their size and move one unit forward, which puts the box around (0, 0, 1), clear of
        // the body's origin.
        for (Vec3& position : mesh->positions)
            position = position * 0.4F + Vec3{0, 0, 1};
        mesh->boneWeights.assign(mesh->positions.size(), BoneWeights{});
        // With one bone and an identity bind pose the whole box turns with "Arm": its centre goes
        // from (0, 0, 1) at rest to (0, 1, 0) in "Raised".
        mesh->bindPoses = {Mat4{1}};
        SkinnedMeshRenderer& renderer = body.Add<SkinnedMeshRenderer>();
        renderer.mesh = mesh;
        renderer.bones = {arm};
        body.Add<MeshCollider>();
        animator = body.Add<Animator>();
        AddStates(*animator);
        baker = body.Add<Vantro::AnimatedMeshCollider>();
        baker->_updateEveryFrame = everyFrame;
        // Without this link the collider has no animator to watch, even though the body still
        // carries one.
        if (withAnimator)
            baker->_targetAnimator = animator;
        body.SetActive(true);
    }
};

// The ray runs along x at height 1 and depth 0, where the box is only when the arm is up.
// RestingArmIsHit swaps height and depth, so a correct bake makes exactly one of the two true.
bool RaisedArmIsHit() {
    return Physics::Raycast({{-5, 1, 0}, Axis::Right}, 10).has_value();
}

bool RestingArmIsHit() {
    return Physics::Raycast({{-5, 0, 1}, Axis::Right}, 10).has_value();
}

TEST(AnimatedMeshCollider, BakesShortlyAfterStartAndOnEachNewState) {
    TestApp app;
    PosedBody body;
    app.Advance(Vantro::AnimatedMeshCollider::FirstBakeDelay + 0.05F);
    // Start-up may bake more than once, so the later checks count from this number instead of from
    // 1.
    const int settled = body.baker->BakeCount();
    EXPECT_GE(settled, 1);
    EXPECT_TRUE(RestingArmIsHit());
    EXPECT_FALSE(RaisedArmIsHit());

    body.animator->CrossFade(HashName("Raised"), 0.2F);
    app.Advance(0.1F);
    // Mid-fade the state is still the old one, so the shape waits for the finished pose.
    EXPECT_EQ(body.baker->BakeCount(), settled);
    // Together with the 0.1 s before, 0.3 s have now passed, beyond the 0.2 s fade, so the new
    // state has settled and brings exactly one more bake.
    app.Advance(0.2F);
    EXPECT_EQ(body.baker->BakeCount(), settled + 1);
    EXPECT_TRUE(RaisedArmIsHit());
    EXPECT_FALSE(RestingArmIsHit());
    // A further second in an unchanged state must add no bake.
    app.Advance(1);
    EXPECT_EQ(body.baker->BakeCount(), settled + 1);
}

TEST(AnimatedMeshCollider, BakesEveryFrameWhenAskedAndOnceWithoutAnAnimator) {
    TestApp app;
    PosedBody everyFrame{true};
    PosedBody once{false, false};
    app.Advance(1);
    // A loose lower bound leaves room for the first bake's delay and for the length of a frame,
    // yet a bake per state change could not reach it.
    EXPECT_GT(everyFrame.baker->BakeCount(), 30);
    EXPECT_EQ(once.baker->BakeCount(), 1);
}

} // namespace
} // namespace Testing
