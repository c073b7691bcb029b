/*
 * Checks how a hunter bot notices, locks, shoots and catches hiders, follows whistles, patrols and
 * moves its gaze. The shared scene places one hunter at the origin, facing a still, fully painted
 * hider 3 m ahead, with the hunter's movement switched off. Tests change one thing at a time, such
 * as distance, paint, a wall or a decoy, and then either query the state directly or run frames
 * until it reacts. Entering the seek state again gives a fresh start, so tests that need walking
 * must enable the movement controller afterwards.
 */
#include "content/characters/AbilityKit.h"
#include "engine/animation/Animator.h"
#include "game/abilities/Data.h"
#include "game/abilities/DecoyController.h"
#include "game/abilities/HiderInvisibilityAbility.h"
#include "game/ai/BotIKLookController.h"
#include "game/ai/states/BotSeekState.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hunter/HunterPaintGun.h"
#include "game/ui/PlayerNickname.h"
#include "support/game/BotWorld.h"
#include "support/game/BusRecorder.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::AI::States::BotSeekState;

/// A hunter bot at the origin looking along +Z, seeking, and one hider bot that keeps still in front of it.
struct SeekScene {
    // Two spawn points give two bots: the one near hiderAt stays as the hider, and the hunter is
    // made at the other point and then moved to the origin. Seeking starts last, once the hider is
    // in place and held still, so the state begins with the scene as described.
    explicit SeekScene(Vec3 hiderAt = {0, 0, 3}, Vantro::GameSettings settings = {})
        : world({{hiderAt, {}}, {{6, 0, -6}, {}}}, std::move(settings)) {
        app.Step();
        world.Raise(GameState::Lobby);
        hunter = world.MakeHunter({6, 0, -6}, Axis::Forward);
        hunter->SetPosition({0, 0, 0});
        app.Step();
        hider = world.BotNear(hiderAt);
        hider->SetPosition(hiderAt);
        HoldStill(*hider, 1);
        StartSeeking();
    }

    /// A fresh seek state, kept where it stands and facing its hider until the test lets it walk.
    void StartSeeking() {
        BotWorld::Brain(*hunter).ForceChangeState(
            std::make_unique<BotSeekState>(BotWorld::Brain(*hunter), BotWorld::Brain(*hunter).Inputs()));
        // Movement is switched off after the state change, and the rotation is then reset, so the
        // hunter looks along +Z whatever entering the state did to it.
        hunter->Get<Halvorn::ThirdPersonController>()->SetEnabled(false);
        hunter->SetRotation({});
    }

    // Only valid while the hunter is in a seek state. With any other state, or none, the cast
    // gives null and must not be dereferenced.
    BotSeekState& Seek() const { return *dynamic_cast<BotSeekState*>(BotWorld::Brain(*hunter).CurrentState()); }
    // A caught bot is removed a few seconds later and the handle then becomes empty, so both a
    // caught and a vanished hider count.
    bool HiderCaught() const { return !hider || BotWorld::Brain(*hider).IsCaught; }

    // Declared before the world, so the app is built first and torn down last.
    GameTestApp app;
    BotWorld world;
    Handle<SceneObject> hunter;
    Handle<SceneObject> hider;
};

TEST(BotSeekState, NoticingRatesFallWithDistanceAndForAStillHiderWithItsCamouflage) {
    SeekScene scene;
    // For a moving hider the rate falls in a straight line from 10 at 0 m to 2 at 25 m, so 5 m
    // gives 10 - 8 * 5 / 25 = 8.4. Camouflage does not slow the noticing of a mover: fully painted
    // at 0 m the rate is still 10. A still hider ranges from 0.84 unpainted to 0.02 fully painted.
    struct Case {
        bool still;
        float camouflage;
        float distance;
        float rate;
    };
    // The level's defaults: camouflage counts for 0.8, no extra vision.
    for (const Case& c : {Case{true, 0, 0, 0.84F}, Case{true, 0.5F, 0, 0.26F}, Case{true, 0.81F, 0, 0.102F},
                          Case{true, 0.92F, 0, 0.053F}, Case{true, 1, 0, 0.02F}, Case{false, 1, 0, 10},
                          Case{false, 0, 5, 8.4F}, Case{false, 0, 12.5F, 6}, Case{false, 0, 25, 2}})
        EXPECT_NEAR(BotSeekState::DetectionRate(c.still, c.camouflage, c.distance, false), c.rate, 0.002F)
            << "still " << c.still << ", camouflage " << c.camouflage << ", " << c.distance << " m";
}

TEST(BotSeekState, TheHumanIsSeenThroughThePlayersOwnMultiplier) {
    Vantro::GameSettings settings;
    settings.PlayerDetectionMultiplier = 0.5F;
    settings.HunterVisionMultiplier = 2;
    SeekScene scene({0, 0, 3}, settings);
    // The base rate of 10 is doubled by the vision multiplier to 20. For the human it is then
    // halved by the player's own multiplier, back to 10.
    EXPECT_NEAR(BotSeekState::DetectionRate(false, 1, 0, false), 20, 1e-4F);
    EXPECT_NEAR(BotSeekState::DetectionRate(false, 1, 0, true), 10, 1e-4F);
}

TEST(BotSeekState, SeesUpToItsRangeAndHalfItsFieldOfViewAndNotThroughWalls) {
    SeekScene scene;
    SceneObject& hider = *scene.hider;
    // The eye is 1.5 m up and a bot's middle 0.9 m, so the range is measured along a slight slope.
    const float rise = 1.5F - 0.9F;
    const auto along = [&](float distance, float degrees) {
        // Removes the height difference of 0.6 m from the wanted distance, so that eye to middle
        // measures exactly that distance. For 25.05 m the ground distance is about 25.04 m.
        const float flat = std::sqrt(distance * distance - rise * rise);
        return Vec3{flat * std::sin(glm::radians(degrees)), 0, flat * std::cos(glm::radians(degrees))};
    };
    // The rows bracket a range of 25 m and an angle of 60 degrees to either side, the negative
    // angle covering the left.
    struct Case {
        float distance;
        float degrees;
        bool seen;
    };
    for (const Case& c : {Case{3, 0, true}, Case{24.99F, 0, true}, Case{25.05F, 0, false}, Case{10, 59.9F, true},
                          Case{10, -59.9F, true}, Case{10, 60.2F, false}, Case{10, 180, false}}) {
        // Sees is asked straight after the move, with no frame in between, so the answer depends
        // on geometry alone and not on attention built up over time.
        hider.SetPosition(along(c.distance, c.degrees));
        EXPECT_EQ(scene.Seek().Sees(hider).has_value(), c.seen) << c.distance << " m, " << c.degrees << " degrees";
    }

    hider.SetPosition({0, 0, 8});
    // The result is the distance from eye to middle, here sqrt(64 + 0.36), about 8.02 m. An unseen
    // hider would give 0 and fail the check.
    EXPECT_NEAR(scene.Seek().Sees(hider).value_or(0), glm::distance(Vec3{0, 1.5F, 0}, Vec3{0, 0.9F, 8}), 1e-4F)
        << "its own capsule does not hide it";
    // Placed halfway to the hider and 3 m high, so it cuts the line that runs from 1.5 m down to
    // 0.9 m.
    Block("wall", {0, 1.5F, 4}, {4, 3, 0.2F});
    EXPECT_FALSE(scene.Seek().Sees(hider)) << "behind a wall";
}

TEST(BotSeekState, AnUnpaintedStillHiderNearbyIsLockedShotAndCaught) {
    SeekScene scene;
    // Replaces the full paint from the scene's setup with none, which raises the still hider's
    // rate enough to be noticed within the 30 s allowed.
    HoldStill(*scene.hider, 0);
    // A small room, so that the hunter's look-arounds sweep over the hider again and again.
    for (const float side : {-4.0F, 4.0F}) {
        Block("wall", {side, 1.5F, 0}, {0.2F, 3, 8});
        Block("wall", {0, 1.5F, side}, {8, 3, 0.2F});
    }
    // The walls were added after the world was built, so the mesh has to be baked again to take
    // them into account.
    scene.world.Rebake();
    BusRecorder bus;
    // Taken now, as a copy, because the bot may be removed once it has been caught.
    const std::string name = BotWorld::Brain(*scene.hider).Nickname->CurrentNickname();
    auto& gun = *scene.hunter->GetInChildren<Vantro::Hunter::HunterPaintGun>();

    scene.hunter->Get<Halvorn::ThirdPersonController>()->SetEnabled(true);
    ASSERT_TRUE(scene.app.AdvanceUntil([&] { return scene.HiderCaught(); }, 30));
    EXPECT_THAT(bus.caught, testing::ElementsAre(std::pair{name, false}));
    EXPECT_GT(gun.LastFireTime(), 0) << "the catch comes with a shot";
    EXPECT_EQ(scene.Seek().Behavior(), BotSeekState::SeekBehavior::PostShootPause);
    EXPECT_EQ(scene.Seek().ActiveTarget(), nullptr);
}

TEST(BotSeekState, TheHumanHiderOnceNoticedStaysLockedUntilTheShotCatchesIt) {
    SeekScene scene;
    // Only the human's own role and catch can drop a lock on it, as it carries no bot brain.
    Body human = BuildBody("Human", {0, 0, 4});
    // The test steers this body by writing its inputs itself, so the devices are switched off
    // before the body becomes active.
    human.devices->SetEnabled(false);
    human.object->SetActive(true);
    Vantro::PlayerRoleManager& roles = scene.world.AddRoles();
    roles.hiderPlayer = *human.object;
    roles.currentRole = PlayerRole::Hider;
    // About 42 m away and therefore out of the 25 m range, so the human is the only hider that can
    // be noticed.
    scene.hider->SetPosition({30, 0, 30});
    // Walking sideways makes the human a moving target. At 4 m that means a base rate of about
    // 8.7, where even an unpainted still hider has less than 1.
    human.inputs->move = {1, 0};

    // The lock must come first and the catch within a second of it. Splitting the two shows which
    // half failed.
    ASSERT_TRUE(scene.app.AdvanceUntil([&] { return scene.Seek().ActiveTarget() == human.object; }, 5));
    EXPECT_TRUE(scene.app.AdvanceUntil([&] { return roles.IsCaught; }, 1));
}

TEST(BotSeekState, AnInvisibleHiderGoesUnseenWhileARunningDecoyIsShotAtAndCatchesNobody) {
    using Vantro::Abilities::AbilityType;
    SeekScene scene;
    HoldStill(*scene.hider, 0);
    auto& invisibility = scene.hider->Add<Vantro::Abilities::HiderInvisibilityAbility>();
    invisibility.InvisibleMaterial = Content::AbilityKit::InvisibleMaterial();
    // Outlasts the 10 s of watching and the decoy part, which may take 3 s more, so the hider
    // stays invisible to the end.
    invisibility.Duration = 30;
    // Activation needs a use in stock, so one is added before the attempt. The assertion below
    // stops the test if the ability did not start, as going unseen would then mean nothing.
    Data::AddAbilityUses(AbilityType::Invisibility, 1);
    invisibility.TryActivate();
    ASSERT_TRUE(invisibility.IsActive());
    // Unpainted and three metres ahead, it would be noticed within a few seconds.
    EXPECT_FALSE(scene.app.AdvanceUntil([&] { return scene.Seek().ActiveTarget() != nullptr; }, 10));

    BusRecorder bus;
    const auto& gun = *scene.hunter->GetInChildren<Vantro::Hunter::HunterPaintGun>();
    // A fresh look ahead, and a decoy that runs past the hider toward the hunter.
    scene.StartSeeking();
    // Starts 8 m ahead and 1.5 m to the side, facing the hunter, so its path does not run through
    // the hider at x 0.
    const Handle<SceneObject> decoy =
        &Instantiate(Content::AbilityKit::DecoyTemplate(), {{1.5F, 0, 8}, LookRotation(-Axis::Forward)});
    // Compares with an earlier reading instead of zero, so only a shot fired after the decoy
    // appeared counts.
    const double before = gun.LastFireTime();
    ASSERT_TRUE(scene.app.AdvanceUntil([&] { return scene.Seek().ActiveTarget() == decoy.Get(); }, 2));
    ASSERT_TRUE(scene.app.AdvanceUntil([&] { return gun.LastFireTime() > before; }, 1));
    // The handle would be empty had the shot destroyed the decoy.
    EXPECT_TRUE(decoy) << "it runs on";
    EXPECT_TRUE(bus.caught.empty());
    EXPECT_EQ(scene.Seek().Behavior(), BotSeekState::SeekBehavior::PostShootPause);
    EXPECT_FALSE(scene.HiderCaught());
}

TEST(BotSeekState, ABlindShotCatchesWhatItStrikesUntilTheMatchIsOver) {
    for (const bool matchOver : {false, true}) {
        SeekScene scene;
        BusRecorder bus;
        if (matchOver) {
            Vantro::GameSettings settings;
            // A restart would replace the scene under test, so it is put off far beyond the frames
            // run here.
            settings.PostGameRestartDelay = 1000;
            scene.world.AddRoles();
            SceneObject& loopObject = SceneObject::Create("Loop");
            auto& loop = loopObject.Add<Vantro::GameLoopManager>();
            // Gives the newly added loop a few frames before the match is ended. Seeking is then
            // started anew, so both passes begin the shot from a fresh state.
            scene.app.Advance(0.2F);
            loop.EndGame(false);
            scene.StartSeeking();
        }
        // With full paint the noticing rate is at its lowest, so a catch within the single frame
        // below comes from the blind shot and not from a lock.
        HoldStill(*scene.hider, 1);
        scene.hunter->SetRotation({});
        scene.Seek().TryExecuteRandomShot();
        scene.app.Step();
        EXPECT_EQ(scene.HiderCaught(), !matchOver) << (matchOver ? "after" : "before") << " the end";
        EXPECT_EQ(scene.hunter->GetInChildren<Vantro::Hunter::HunterPaintGun>()->LastFireTime() > 0, true)
            << "the shot is fired either way";
    }
}

TEST(BotSeekState, AWhistleWithinFortyMetresIsFollowedByTheOnlyHunterAndOneFartherAwayIsNot) {
    SeekScene scene;
    // Moved about 42 m away, so no sighting interferes with the reaction to the whistle.
    scene.hider->SetPosition({-30, 0, -30});
    const Vec3 before = scene.Seek().MoveTarget();

    // The hunter stands at the origin, so x is the distance to the whistle. 40.5 m must change
    // nothing, while exactly 40 m still counts as heard.
    scene.world.Bus().OnWhistle.Raise({40.5F, 0, 0});
    EXPECT_EQ(scene.Seek().MoveTarget(), before) << "too far to hear";
    scene.world.Bus().OnWhistle.Raise({40, 0, 0});
    // The hunter heads for a point near the whistle and not for the exact place. Up to 3 m off on
    // both axes gives at most 3 * sqrt(2), about 4.24 m, and height is left out.
    EXPECT_LT(glm::distance(Horizontal(scene.Seek().MoveTarget()), Vec3{40, 0, 0}), 3 * std::sqrt(2.0F) + 0.01F);
    EXPECT_EQ(scene.Seek().Behavior(), BotSeekState::SeekBehavior::MovingToSpot);
}

TEST(BotSeekState, AHunterThatCannotMoveForTwoChecksPicksAnotherPointButOneSlowSecondDoesNot) {
    SeekScene scene;
    scene.hider->SetPosition({-30, 0, -30});
    // The whistle gives the hunter a known, distant target. Its movement is still switched off
    // from the setup, so it can make no progress toward it.
    scene.world.Bus().OnWhistle.Raise({0, 0, 20});
    const Vec3 target = scene.Seek().MoveTarget();
    ASSERT_GT(glm::distance(target, Vec3{0}), 10);

    // At 1.5 s one check has found no progress and the target must stand. At 2.2 s a second has
    // failed as well, and another point must have been chosen.
    scene.app.Advance(1.5F);
    EXPECT_EQ(scene.Seek().MoveTarget(), target) << "one slow second";
    scene.app.Advance(0.7F);
    EXPECT_NE(scene.Seek().MoveTarget(), target) << "two slow seconds";
}

TEST(BotSeekState, AFreeHunterWalksItsPatrolAcrossTheFloor) {
    SeekScene scene;
    scene.hider->SetPosition({-40, 0, -40});
    scene.hunter->Get<Halvorn::ThirdPersonController>()->SetEnabled(true);
    float farthest = 0;
    for (int second = 0; second < 30; ++second) {
        scene.app.Advance(1);
        // Keeps the greatest distance seen, because the patrol may have led back toward the origin
        // by the time the 30 s are over.
        farthest = std::max(farthest, glm::length(scene.hunter->Position()));
    }
    EXPECT_GT(farthest, 10) << "it walks off to far points";
    EXPECT_LT(std::abs(scene.hunter->Position().y), 0.2F) << "on the floor";
}

TEST(BotIKLookController, AHunterLooksAtItsTargetHoldsThereAMomentThenLooksAheadWhileOtherBotsLetGo) {
    SeekScene scene;
    Vantro::AI::BotAIController& brain = BotWorld::Brain(*scene.hunter);
    // With no state running, nothing but the test sets the hunter's target. Seek must not be
    // called from here on.
    brain.ForceChangeState(nullptr);
    const auto& look = *scene.hunter->GetInChildren<Vantro::AI::BotIKLookController>();
    const Vec3 aim = scene.hider->Position() + Vec3{0, 0.9F, 0};

    brain.CurrentTarget = *scene.hider;
    // The gaze moves over time, so two seconds are allowed for it to arrive within 0.3 m of the
    // hider's middle.
    scene.app.Advance(2);
    EXPECT_LT(glm::distance(look.CurrentLookPosition(), aim), 0.3F) << "on the target";
    const Animator& hunterBody = *scene.hunter->GetInChildren<Animator>();
    EXPECT_NEAR(hunterBody.lookAtWeights.body, 1, 0.01F);
    EXPECT_EQ(hunterBody.lookAtPosition, look.CurrentLookPosition());

    brain.CurrentTarget = {};
    // After 0.6 s without a target the gaze must still rest on the old point. Only the longer wait
    // that follows may release it.
    scene.app.Advance(0.6F);
    EXPECT_LT(glm::distance(look.CurrentLookPosition(), aim), 0.3F) << "held where the target was";
    scene.app.Advance(3);
    // The hider stood at z 3, so a look point beyond z 6 cannot be the old one held on to.
    EXPECT_GT(look.CurrentLookPosition().z, 6) << "looking ahead again";

    EXPECT_EQ(scene.hider->GetInChildren<Animator>()->lookAtWeights.overall, 0) << "a hider's gaze is its own";
}

} // namespace
} // namespace Testing
