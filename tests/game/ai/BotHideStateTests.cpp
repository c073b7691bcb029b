/*
 * Checks how a hiding bot picks its place, settles, takes fright and whistles, by running the real
 * state inside a small simulated level. A base fixture builds floor and level context; tests add
 * walls, bake the mesh, optionally register spots, spawn a bot and then force it into hiding, and
 * that order matters because entering the state is what places the bot. A second fixture adds a
 * manager object and a human hunter whose distance and gaze the test sets. Results are read from
 * the bot's placement, its components and the state's own accessors, some at once and some after
 * simulated time has passed.
 */
#include "content/characters/BotTemplates.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotCamouflageHelper.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/ai/BotManager.h"
#include "game/ai/states/BotHideState.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/HiderAnimationController.h"
#include "game/match/GameLevelContext.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/PlayerNickname.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameLevelContext;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;
using Vantro::AI::BotAIController;
using Vantro::AI::BotHidingSpotBaker;
using Vantro::AI::HidingSpot;
using Vantro::AI::States::BotHideState;

/// A floor with its navigation mesh, a level context, and a hider bot standing in the middle of it.
class HiderBot : public testing::Test {
protected:
    // The level object stays inactive until its context component is attached, so activation finds
    // the object complete. Members are initialised before this body runs, so the app already
    // exists when the floor is created.
    HiderBot() {
        floor = &Floor();
        SceneObject& level = SceneObject::CreateInactive("Level");
        context = &level.Add<GameLevelContext>();
        level.SetActive(true);
    }

    /// Bakes the walkable floor once the scenery stands.
    void BakeNavigation() {
        // Layers and regions are set before activation. The region covers 60 by 60 m around the
        // origin, so walls and spots placed by the tests have to lie inside it to matter for
        // navigation.
        SceneObject& object = SceneObject::CreateInactive("NavMesh");
        NavMesh& mesh = object.Add<NavMesh>();
        mesh.layers = Layer::Level;
        mesh.regions = {{{-30, -1, -30}, {30, 5, 30}}};
        object.SetActive(true);
    }

    // Places the bot before activating it, then runs one frame so the returned controller has been
    // through a first step. The scene object owns the controller; the reference is good only while
    // that object lives.
    BotAIController& SpawnBot(Vec3 feet = {}, Quat rotation = {}) {
        SceneObject& object = Content::BuildHiderBot();
        object.SetPlacement({feet, rotation});
        object.SetActive(true);
        app.Step();
        return *object.Get<BotAIController>();
    }

    // Takes the reference before ownership moves into the bot. It refers to the bot's current
    // state and must not be used after the next state change.
    BotHideState& Hide(BotAIController& bot) {
        auto state = std::make_unique<BotHideState>(bot, bot.Inputs());
        BotHideState& hide = *state;
        bot.ForceChangeState(std::move(state));
        return hide;
    }

    // Writes the spot list directly instead of baking one, then registers the baker with the level
    // context. Call it before Hide, since the place is chosen on entering the state.
    BotHidingSpotBaker& AddSpots(std::vector<HidingSpot> spots) {
        BotHidingSpotBaker& baker = context->Object().Add<BotHidingSpotBaker>();
        baker._bakedSpots = std::move(spots);
        context->HidingSpotBaker = baker;
        return baker;
    }

    static Vec3 Facing(const BotAIController& bot) { return bot.Object().Forward(); }

    GameTestApp app{{.display = Display::Offscreen}};
    GameLevelContext* context = nullptr;
    BoxCollider* floor = nullptr;
};

TEST_F(HiderBot, TakesASpotWithItsOwnRotationAndAPoseItAllows) {
    // A wall right behind the spot would turn a searched place the other way; the spot's rotation wins.
    Block("wall", {5, 1, 5.8F}, {4, 2, 0.4F});
    BakeNavigation();
    // The third value lists forbidden poses. Four of the five are named, which leaves Pose5 as the
    // sole candidate.
    AddSpots({{{5, 0, 5}, {0, 90, 0}, std::vector<std::string>{"Pose1", "Pose2", "Pose3", "Pose4"}}});
    BotAIController& bot = SpawnBot({-5, 0, -5});
    Hide(bot);

    EXPECT_EQ(bot.Object().Position(), (Vec3{5, 0, 5}));
    // A yaw of 90 degrees turns forward (+Z) into right (+X).
    EXPECT_THAT(Facing(bot), IsNear(Axis::Right, 1e-4F));
    app.Advance(0.5F);
    EXPECT_EQ(bot.Object().GetInChildren<HiderAnimationController>()->CurrentAnimation(), Engine::HashName("Pose5"))
        << "the one pose the spot allows";
}

TEST_F(HiderBot, OnAFloorWithoutSpotsFindsRoomAndTurnsItsBackToTheNearestWall) {
    // The wall is centred on z 4 and is 0.4 m thick, so its near face lies at z 3.8, the number
    // used in the facing check below.
    Block("wall", {0, 1, 4}, {100, 2, 0.4F});
    BakeNavigation();
    // No baker is registered here, so the floor collider is what the level offers for finding a
    // place.
    context->GameZoneFloor = *floor;
    for (int i = 0; i < 5; ++i) {
        BotAIController& bot = SpawnBot({0, 0, -10});
        Hide(bot);
        const Vec3 at = bot.Object().Position();
        EXPECT_TRUE(NavMesh::SamplePosition(at, 0.5F).has_value()) << "on the walkable floor";
        // Sphere centres at 0.4 and 1.4 m with a radius of 0.3 m cover heights from 0.1 to 1.7 m.
        // The gap at the bottom keeps the floor itself from counting as an obstacle.
        EXPECT_FALSE(Physics::CheckCapsule(at + Vec3{0, 0.4F, 0}, at + Vec3{0, 1.4F, 0}, 0.3F,
                                           {.layers = Layer::Level, .triggers = Triggers::Ignore}))
            << "in a free place";
        // Facing is checked only in front of the wall and less than 2.9 m from it. At z 2 the gap
        // is 1.8 m and the bot must show its back; at z 0 it is 3.8 m and any facing passes.
        if (at.z < 3.8F && 3.8F - at.z < 2.9F) {
            EXPECT_THAT(Facing(bot), IsNear(-Axis::Forward, 1e-3F)) << "back to the wall at z " << at.z;
        }
        // The step after the destruction lets the bot disappear, so it cannot take up room in the
        // next round.
        bot.Object().Destroy();
        app.Step();
    }
}

TEST_F(HiderBot, WithoutAFloorGoesToASpawnPointAndFacesAwayFromTheWallAtTheSmallerAngle) {
    // Two walls exactly 1 m away, ahead (0 degrees) and to the right (90 degrees): the one ahead decides.
    Block("ahead", {10, 1, 11.2F}, {1, 2, 0.4F});
    // Both near faces are at 11.2 - 0.2 = 11.0, exactly 1 m from the spawn point at 10 on their
    // axis. With equal distances, only the angle can break the tie.
    Block("right", {11.2F, 1, 10}, {0.4F, 2, 1});
    BakeNavigation();
    SceneObject& gone = SceneObject::Create("GoneSpawn");
    context->HiderSpawnPoints = {gone, SceneObject::Create("Spawn")};
    context->HiderSpawnPoints[1]->SetPosition({10, 0, 10});
    // Destroyed at once, so the first list entry is already dead when the bot looks for a place,
    // while the list still holds two entries.
    gone.DestroyImmediately();

    BotAIController& bot = SpawnBot({0, 0, 0});
    Hide(bot);
    EXPECT_EQ(bot.Object().Position(), (Vec3{10, 0, 10})) << "an entry whose point is gone is passed over";
    // Backing onto the wall ahead means facing -Z. Had the wall on the right won, the bot would
    // face -X.
    EXPECT_THAT(Facing(bot), IsNear(-Axis::Forward, 1e-4F));

    // With no spawn point and no wall within reach it stays as it stood.
    context->HiderSpawnPoints.clear();
    // A yaw of 30 degrees differs from the default facing, so a bot that was reset or turned to an
    // axis would fail the check below.
    const Quat turned = FromEuler({0, 30, 0});
    BotAIController& other = SpawnBot({-10, 0, -10}, turned);
    Hide(other);
    EXPECT_EQ(other.Object().Position(), (Vec3{-10, 0, -10}));
    EXPECT_THAT(Facing(other), IsNear(turned * Axis::Forward, 1e-4F));
}

TEST_F(HiderBot, HidesStillPaintsAMomentLaterAndDrawsItsCamouflage) {
    BakeNavigation();
    // An empty optional means no pose is forbidden, and this test does not depend on which one is
    // drawn.
    AddSpots({{{3, 0, 3}, {}, std::nullopt}});
    BotAIController& bot = SpawnBot();
    SceneObject& body = bot.Object();
    Hide(bot);

    // These checks run without a step in between, so entering the state must itself switch off
    // collision body, movement, agent and name tag.
    EXPECT_FALSE(body.Get<CharacterController>()->IsEnabled());
    EXPECT_FALSE(body.Get<Halvorn::ThirdPersonController>()->IsEnabled());
    EXPECT_FALSE(bot.Agent->IsEnabled());
    EXPECT_FALSE(body.GetInChildren<UI::PlayerNickname>(Inactive::Include)->Object().IsActiveSelf());
    EXPECT_GE(bot.CamouflageIndex, BotHideState::DefaultMinCamouflageIndex);
    EXPECT_LE(bot.CamouflageIndex, BotHideState::DefaultMaxCamouflageIndex);

    app.Advance(0.3F);
    EXPECT_EQ(Vantro::AI::BotCamouflageHelper::ActivePaintingTasks(), 0) << "the pose settles first";
    // Together with the 0.3 s above, painting has to start between 0.3 and 0.5 s after hiding, and
    // then finish within another second.
    ASSERT_TRUE(app.AdvanceUntil([] { return Vantro::AI::BotCamouflageHelper::ActivePaintingTasks() > 0; }, 0.2F));
    ASSERT_TRUE(app.AdvanceUntil([] { return Vantro::AI::BotCamouflageHelper::ActivePaintingTasks() == 0; }, 1));
    app.Advance(3);
    EXPECT_EQ(body.Position(), (Vec3{3, 0, 3})) << "kept still";

    // Changing to no state at all shows what leaving does by itself, without a following state
    // switching things back on.
    bot.ForceChangeState(nullptr);
    EXPECT_TRUE(body.Get<CharacterController>()->IsEnabled()) << "leaving gives its body back";
    EXPECT_TRUE(body.Get<Halvorn::ThirdPersonController>()->IsEnabled());
    EXPECT_TRUE(bot.Agent->IsEnabled());
}

TEST_F(HiderBot, DrawsItsCamouflageWithinTheLevelsBounds) {
    // The settings must be in the context before the state is entered, because the camouflage
    // value is drawn again at each entry.
    auto settings = std::make_shared<Vantro::GameSettings>();
    settings->BotMinCamouflageIndex = 0.2F;
    settings->BotMaxCamouflageIndex = 0.3F;
    context->GameSettings = settings;
    BakeNavigation();
    BotAIController& bot = SpawnBot();
    // One draw could land inside the narrow range by luck, so the same bot enters the state twenty
    // times, each entry replacing the last.
    for (int i = 0; i < 20; ++i) {
        Hide(bot);
        EXPECT_GE(bot.CamouflageIndex, 0.2F);
        EXPECT_LE(bot.CamouflageIndex, 0.3F);
    }
}

/// A hider bot with a bot manager, the human's role and the bus around it.
class WatchedHiderBot : public HiderBot {
protected:
    // Runs after the base constructor, so the level context already exists. The manager's
    // components are attached before the object is activated, and the mesh, spot, bot and human
    // role are all in place before the bot hides as the last step.
    WatchedHiderBot() {
        SceneObject& shell = SceneObject::CreateInactive("GameManager");
        GameManager& manager = shell.Add<GameManager>();
        manager.EventManager = shell.Add<EventManager>();
        shell.Add<Vantro::BotManager>();
        roles = &shell.Add<PlayerRoleManager>();
        shell.SetActive(true);
        BakeNavigation();
        // A fresh spot allows only the standing pose, whose middle the gaze is aimed at.
        AddSpots({HidingSpot{}});
        bot = &SpawnBot();
        hunter = &SceneObject::Create("Hunter");
        roles->hunterPlayer = *hunter;
        roles->currentRole = PlayerRole::Hunter;
        hide = &Hide(*bot);
    }

    /// Stands the hunter `distance` from the bot's middle, eye to middle, looking at it from `angle` degrees off.
    void StandHunter(float distance, float angle = 0) {
        // The eye stands half a metre above or below the bot's middle, so the ground distance is
        // the other side of a right triangle: 5 m from eye to middle gives sqrt(25 - 0.25), about
        // 4.97 m. The distance must not be less than 0.5 m, or the root has no real value.
        const float height = 0.5F;
        const float across = std::sqrt(distance * distance - height * height);
        hunter->SetPosition(Vec3{0, 0, -across});
        hunter->SetRotation(FromEuler({0, angle, 0}));
    }

    PlayerRoleManager* roles = nullptr;
    BotAIController* bot = nullptr;
    SceneObject* hunter = nullptr;
    // Points into the state owned by the bot, so it stays valid only while no test changes that
    // state.
    BotHideState* hide = nullptr;
};

TEST_F(WatchedHiderBot, FearsOnlyAHunterWhoLooksFromCloseBy) {
    struct Case {
        const char* what;
        float distance;
        float angle;
        PlayerRole human;
        bool afraid;
    };
    // Each limit is bracketed by a pair of rows. At 3 m the height difference adds a little to the
    // yaw: 59 degrees becomes about 59.5 in space and 61 becomes about 61.4, so the two rows still
    // fall on either side of 60. The last row repeats a frightening stance and changes nothing but
    // the role.
    const Case cases[] = {
        {"5 m away", 5, 0, PlayerRole::Hunter, true},
        {"5.01 m away", 5.01F, 0, PlayerRole::Hunter, false},
        {"looking 59 degrees away", 3, 59, PlayerRole::Hunter, true},
        {"looking 61 degrees away", 3, 61, PlayerRole::Hunter, false},
        {"the human hides", 3, 0, PlayerRole::Hider, false},
    };
    for (const Case& test : cases) {
        roles->currentRole = test.human;
        StandHunter(test.distance, test.angle);
        // Half a second is enough for fear to show, yet shorter than the 0.8 s of gaze before a
        // first decision, so the bot cannot run off in the middle of the table.
        app.Advance(0.5F);
        EXPECT_EQ(hide->FearLevel() > 0, test.afraid) << test.what;
        // Looking away lets the fear fade to nothing.
        StandHunter(4, 180);
        // Fear must be back at zero before the next row, since every row uses the same state.
        app.Advance(2);
        EXPECT_EQ(hide->FearLevel(), 0) << test.what;
    }
}

TEST_F(WatchedHiderBot, DecidesOnlyAfterUnbrokenGazeAndAfterStayingNeedsLongerStill) {
    StandHunter(3);
    int rolls = 0;
    float gazeBeforeFirst = 0;
    float gaze = 0;
    // The gaze never breaks, so fear can drop only when a roll ended in staying; the roll that
    // makes the bot run ends the loop and is not counted. The 120 s limit leaves room for 21
    // rolls, at 0.8 s and every 5.8 s after it.
    while (!hide->IsFleeing() && gaze < 120) {
        const float before = hide->FearLevel();
        app.Step();
        gaze += app.frameTime;
        if (hide->FearLevel() < before) {
            ++rolls;
            if (rolls == 1)
                gazeBeforeFirst = gaze;
            EXPECT_EQ(hide->FearLevel(), BotHideState::CalmedFear);
        }
    }
    EXPECT_TRUE(hide->IsFleeing()) << "one roll in five runs";
    // If the very first roll makes the bot run, no drop was recorded and there is no time to
    // compare.
    if (rolls > 0) {
        EXPECT_NEAR(gazeBeforeFirst, 0.8F, 0.05F);
    }
    // Each stay adds 5.8 s. Two stays before running give 0.8 + 11.6 = 12.4 s, with 0.14 s of
    // tolerance because whole frames add a little each time.
    EXPECT_NEAR(gaze, 0.8F + 5.8F * float(rolls), 0.1F + 0.02F * float(rolls));
}

TEST_F(WatchedHiderBot, AFleeingBotLeavesItsPoseRunsFarAndWhenCaughtStaysStill) {
    SceneObject& body = bot->Object();
    const Capsule normal = body.Get<Halvorn::ThirdPersonController>()->NormalCapsule();
    const Vec3 start = body.Position();
    hide->StartFleeing();
    // The repeated call must change nothing: all the checks below hold after both.
    hide->StartFleeing();
    EXPECT_TRUE(body.Get<CharacterController>()->IsEnabled());
    EXPECT_TRUE(body.Get<Halvorn::ThirdPersonController>()->IsEnabled());
    EXPECT_EQ(bot->Agent->speed, BotHideState::FleeSpeed);
    EXPECT_TRUE(bot->Inputs().sprint);
    EXPECT_EQ(body.Get<CharacterController>()->Shape(), normal) << "its own shape, not the pose's";
    EXPECT_GT(glm::distance(bot->Agent->Destination(), start), 10);

    app.Advance(2);
    EXPECT_GT(glm::distance(body.Position(), start), 3) << "runs";
    // Pose1 is the pose this fixture's only spot allows, so any other animation shows that the bot
    // has left it.
    EXPECT_NE(body.GetInChildren<HiderAnimationController>()->CurrentAnimation(), Engine::HashName("Pose1"));

    bot->MarkCaught();
    const Vec3 caughtAt = body.Position();
    app.Advance(2);
    EXPECT_LT(glm::distance(body.Position(), caughtAt), 0.05F) << "a caught runner stops";
}

TEST_F(WatchedHiderBot, WhistlesNowAndThenWhereItHides) {
    std::vector<std::pair<float, Vec3>> whistles;
    float now = 0;
    // The callback captures the list and the clock by reference, so both are declared first and
    // outlive the subscription.
    const Subscription heard = Bus()->OnWhistle.Subscribe([&](Vec3 at) { whistles.emplace_back(now, at); });
    // Thirty metres is far beyond the 5 m at which a gaze frightens, so the bot stays hidden for
    // the whole hour.
    StandHunter(30);
    const float firstDecision = hide->NextWhistleTime();
    EXPECT_GE(firstDecision, BotHideState::MinWhistleInterval);
    EXPECT_LE(firstDecision, BotHideState::MaxWhistleInterval);
    // About 45 s between decisions: some 80 of them in an hour.
    const float hour = 3600;
    app.frameTime = 0.1F;
    // The clock moves on after the step, so a whistle is stamped with the time at which its frame
    // began. The 0.2 s of slack below allows for that and for frames of 0.1 s.
    for (; now < hour; now += app.frameTime)
        app.Step();
    ASSERT_FALSE(whistles.empty());
    EXPECT_GE(whistles.front().first, firstDecision - 0.2F);
    const float decisions = hour / 45;
    // Compares whistles per expected decision with the chance. With 80 decisions, a tolerance of
    // 0.12 means about ten whistles either way.
    EXPECT_NEAR(float(whistles.size()) / decisions, BotHideState::WhistleChance, 0.12F);
    for (const auto& [when, at] : whistles)
        EXPECT_EQ(at, bot->Object().Position());
}

} // namespace
} // namespace Testing
