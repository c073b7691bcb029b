/*
 * Fires the hunter's paint gun at bots on a known line and checks who is caught, which beams are
 * drawn and what the analytics count. Range sets up the camera that aims, the hunter's body with
 * the gun, the roles and two hider bots, and then resets the counters, so the tests can compare
 * with plain numbers. Most shots go through the fire input; the last test calls the bots' entry
 * point, ShootAtPoint, directly.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hunter/HunterPaintGun.h"
#include "support/game/BotWorld.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameState;
using Vantro::Analytics::GameAnalyticsEvents;
using Vantro::Hunter::HunterPaintGun;

/// The human hunter at the origin aiming along +Z at eye height, and two hider bots on the aim line at 5 m and 8 m.
struct Range {
    Range() : world({{{0, 0, 5}, {}}, {{0, 0, 8}, {}}}) {
        SceneObject& eyes = SceneObject::CreateInactive("Main Camera");
        // The aim starts from this camera, found by its tag, so the tag is set before the object
        // is switched on.
        eyes.SetTag(std::string{Camera::MainTag});
        eyes.Add<Camera>();
        eyes.SetPosition({0, 1.2F, 0});
        eyes.SetActive(true);

        SceneObject& body = SceneObject::CreateInactive("Hunter");
        body.SetLayer(Layer::Player);
        body.Add<BoxCollider>(Vec3{0.6F, 1.8F, 0.6F}, Vec3{0, 0.9F, 0});
        inputs = &body.Add<Halvorn::HalvornInputs>();
        gun = &body.AddChild("Gun", {0.3F, 1.1F, 0.3F}).Add<HunterPaintGun>();
        body.SetActive(true);
        Vantro::PlayerRoleManager& roles = world.AddRoles();
        roles.hunterPlayer = body;
        app.Step();
        roles.SetRole(Vantro::PlayerRole::Hunter);
        world.Raise(GameState::Lobby);
        app.Step();
        // Looked up by spawn place and kept as handles, so the tests can still reach the same bots
        // after moving them.
        near = world.BotNear({0, 0, 5});
        far = world.BotNear({0, 0, 8});
        // Comes last, so nothing counted during the setup leaks into a test.
        GameAnalyticsEvents::ResetMatchCounters();
    }

    void Fire() {
        inputs->fire = true;
        app.Step();
        // Waits out the cooldown, so the next Fire is not refused.
        app.Advance(gun->fireCooldown);
    }
    static bool Caught(const SceneObject& bot) { return BotWorld::Brain(bot).IsCaught; }

    // Members are constructed in the order they are declared: the app has to exist before
    // BotWorld, and it is destroyed after it.
    GameTestApp app;
    BotWorld world;
    Halvorn::HalvornInputs* inputs = nullptr;
    HunterPaintGun* gun = nullptr;
    Handle<SceneObject> near;
    Handle<SceneObject> far;
};

TEST(HunterPaintGun, CatchesTheFirstHiderBotOnTheLineUnlessSomethingSolidStandsBefore) {
    struct Case {
        const char* obstacle;
        Layer layer;
        bool trigger;
        bool caught;
    };
    for (const Case& c :
         {Case{"nothing", Layer::Default, false, true}, Case{"a glass trigger", Layer::Default, true, true},
          Case{"a wall", Layer::Level, false, false}, Case{"a player's body", Layer::Player, false, true}}) {
        Range range;
        // Takes the near bot off the line, so the far one at 8 m is the first target behind the
        // obstacle at 4 m.
        range.near->SetPosition({4, 0, 5});
        if (c.obstacle != std::string_view{"nothing"}) {
            BoxCollider& box = Block(c.obstacle, {0, 1.2F, 4}, {3, 3, 0.2F});
            box.isTrigger = c.trigger;
            box.Object().SetLayer(c.layer);
        }
        range.Fire();
        EXPECT_EQ(Range::Caught(*range.far), c.caught) << "behind " << c.obstacle;
        // A shot counts whether or not it catches someone.
        EXPECT_EQ(GameAnalyticsEvents::MatchShots, 1);
        EXPECT_EQ(GameAnalyticsEvents::MatchHidersCaught, c.caught ? 1 : 0) << "only a real catch counts";
    }
}

TEST(HunterPaintGun, ShotsPassThroughACaughtBotToTheHiderBehindIt) {
    Range range;
    range.Fire();
    ASSERT_TRUE(Range::Caught(*range.near));
    EXPECT_FALSE(Range::Caught(*range.far)) << "the near one took the first shot";
    range.Fire();
    // Three shots give two catches: the caught near bot neither stops the later shots nor is
    // counted again.
    range.Fire();
    EXPECT_TRUE(Range::Caught(*range.far));
    EXPECT_EQ(GameAnalyticsEvents::MatchShots, 3);
    EXPECT_EQ(GameAnalyticsEvents::MatchHidersCaught, 2) << "the shot that went through the caught bot counts once";
}

TEST(HunterPaintGun, AHeldTriggerFiresOnceEveryCooldownAndEachShotLeavesAFadingBeam) {
    Range range;
    // With both bots off the line, the beams and the shot count depend on the trigger alone.
    range.near->SetPosition({30, 0, 30});
    range.far->SetPosition({-30, 0, 30});
    range.inputs->fireHeld = true;
    range.app.Step();
    const auto beams = [] { return Scene::Get().FindAll<HunterPaintGun::LaserUpdater>().size(); };
    EXPECT_EQ(beams(), 1U);
    // Shorter than the 0.5 s cooldown, so no second beam can have appeared yet and zero means the
    // first has faded.
    range.app.Advance(0.25F);
    EXPECT_EQ(beams(), 0U) << "gone once faded";
    // Together with the wait before, 1.05 s have passed since the first shot, just beyond the one
    // due at 1 s.
    range.app.Advance(0.8F);
    EXPECT_EQ(GameAnalyticsEvents::MatchShots, 3) << "at 0, 0.5 and 1 s";
}

TEST(HunterPaintGun, OnceTheMatchIsOverTheBeamIsStillDrawnButNobodyIsCaught) {
    Range range;
    auto& loop = SceneObject::Create("Loop").Add<Vantro::GameLoopManager>();
    range.app.Advance(0.2F);
    loop.EndGame(false);
    // The lobby made the human a hider again; the hunter who lost stays one.
    Vantro::PlayerRoleManager::Instance()->SetRole(Vantro::PlayerRole::Hunter);
    // Puts the hunter back at the origin after the role changes, in line with the near bot, so a
    // miss cannot explain that nobody is caught.
    range.gun->Object().Root().SetPosition({});
    range.Fire();
    EXPECT_FALSE(Range::Caught(*range.near));
    EXPECT_EQ(GameAnalyticsEvents::MatchHidersCaught, 0);
    // Proves that the gun did fire, without which the checks above would say nothing.
    EXPECT_GT(range.gun->LastFireTime(), 0);
}

TEST(HunterPaintGun, ABotShotAtAPointTooCloseDrawsNothingButStillCountsAsAShot) {
    Range range;
    // Half a centimetre from the gun, too short for a beam to have a direction.
    range.gun->ShootAtPoint(range.gun->Object().Position() + Vec3{0.005F, 0, 0});
    range.app.Step();
    EXPECT_TRUE(Scene::Get().FindAll<HunterPaintGun::LaserUpdater>().empty());
    // The shot was made before the step, so its time lies one frame back.
    EXPECT_EQ(range.gun->LastFireTime(), Time::Now() - range.app.frameTime) << "the cooldown restarts";
    EXPECT_FALSE(Range::Caught(*range.near)) << "a bot's shot catches nothing by itself";
}

} // namespace
} // namespace Testing
