/*
 * Runs whole matches on a small test level and follows the loop through its phases: lobby, roles
 * assigned, hiding, seeking, game over and reload. LoadMatchScene builds the level, AdvanceTo
 * steps the app until a phase is reached, and BusRecorder collects the states, clock ticks and
 * results announced on the bus. Because TakeTimers also empties its list, each check sees just the
 * ticks since the one before. Standing on the hunter platform as the lobby ends is how a test
 * makes the human a hunter.
 */
#include "content/screens/LevelScreens.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/UIManager.h"
#include "support/engine/Matchers.h"
#include "support/game/BusRecorder.h"
#include "support/game/MatchScene.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;

/// Steps until the match loop is in `state`, for up to a minute.
void AdvanceTo(TestApp& app, GameState state) {
    // A failed assertion here leaves only this helper, and the calling test goes on to its next
    // line. The instance is checked first because there may be no loop while a level is loading.
    ASSERT_TRUE(app.AdvanceUntil(
        [&] { return GameLoopManager::Instance() && GameLoopManager::Instance()->CurrentState() == state; }, 60))
        << "never reached " << ToString(state);
}

TEST(GameLoopManager, AHiderMatchRunsEveryPhaseOnOneSecondClocksAndReloadsTheLevel) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);
    BusRecorder bus;
    PlayerRoleManager& roles = *match->roles;
    // A handle, because it turns empty when the loop is destroyed; that is how the reload is
    // noticed below.
    const Handle<GameLoopManager> firstLoop = match->loop;

    AdvanceTo(app, GameState::Lobby);
    EXPECT_THAT(bus.states, ElementsAre(GameState::Lobby));
    EXPECT_THAT(roles.hiderPlayer->Position(), IsNear(Vec3{0, 0, -20}, 1e-4F)) << "waits in the dome";
    EXPECT_TRUE(roles.hiderPlayer->IsActiveSelf());
    EXPECT_FALSE(roles.hunterPlayer->IsActiveSelf());

    AdvanceTo(app, GameState::Hiding);
    // The final 4 is the first tick of the hiding clock, already announced when the state changes.
    // The next check therefore begins at 3.
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(3, 2, 1, 0, 4)) << "the lobby counts down, then the hiding clock";
    EXPECT_THAT(bus.states, ElementsAre(GameState::Lobby, GameState::RolesAssigned, GameState::Hiding));
    EXPECT_THAT(roles.hiderPlayer->Position(), IsNear(Vec3{0, 0, 5}, 1e-4F)) << "enters at the player's spawn";
    EXPECT_EQ(roles.currentRole, PlayerRole::Hider);

    AdvanceTo(app, GameState::Seeking);
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(3, 2, 1, 0, 5));

    AdvanceTo(app, GameState::GameOver);
    EXPECT_THAT(bus.gameOvers, ElementsAre(false)) << "the seeking clock ran out: the hiders win";
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(4, 3, 2, 1, 0, 2));

    ASSERT_TRUE(app.AdvanceUntil([&] { return !firstLoop; }, 5)) << "the level is loaded again";
    // The 2 was taken with the game-over ticks, so the restart clock has just these two left.
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(1, 0));
    app.Step();
    ASSERT_NE(GameLoopManager::Instance(), nullptr);
    EXPECT_EQ(GameLoopManager::Instance()->CurrentState(), GameState::None) << "a fresh match begins";
}

TEST(GameLoopManager, StandingOnThePlatformWhenTheLobbyEndsMakesTheHumanTheHunter) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);
    BusRecorder bus;
    PlayerRoleManager& roles = *match->roles;
    const auto& trigger = *match->context->HunterTrigger;
    AdvanceTo(app, GameState::Lobby);

    roles.hiderPlayer->SetPosition(trigger.Object().Position());
    // The trigger needs a frame to notice the new position.
    app.Step();
    EXPECT_TRUE(trigger.IsPlayerInTrigger());
    EXPECT_FALSE(trigger.platformText->IsActiveSelf()) << "the sign makes way for the player";

    AdvanceTo(app, GameState::Hiding);
    EXPECT_TRUE(match->loop->PlayerIsHunter());
    EXPECT_EQ(roles.currentRole, PlayerRole::Hunter);
    EXPECT_TRUE(trigger.IsLocked());
    EXPECT_FALSE(trigger.platformFX->IsActiveSelf());
    EXPECT_THAT(roles.hunterPlayer->Position(), IsNear(Vec3{20, 0, 0}, 1e-4F)) << "waits in the waiting room";
    // After the lobby's 0 the human hunter gets a clock of their own, starting at 2 where a
    // hider's starts at 4.
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(3, 2, 1, 0, 2)) << "for the hunters' wait";

    AdvanceTo(app, GameState::Seeking);
    EXPECT_THAT(roles.hunterPlayer->Position(), IsNear(Vec3{10, 0, 10}, 1e-4F)) << "enters the level";
    // The hunter's seeking clock starts at 6, whereas a hider's starts at 5.
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(1, 0, 6));
    EXPECT_THAT(app.DesignEvents(), testing::Contains("match:role_assigned:Hunter"));
}

TEST(GameLoopManager, WithoutLevelEntriesTheHunterEntersAtThePlayersSpawn) {
    GameTestApp app;
    const auto match = LoadMatchScene(app, QuickSettings(), [] {
        Content::LevelLayout layout = BareLayout();
        // Takes away the places where hunters enter, which forces the fallback to the player's
        // spawn.
        layout.hunterEntries.clear();
        return layout;
    });
    AdvanceTo(app, GameState::Lobby);
    match->roles->hiderPlayer->SetPosition(match->context->HunterTrigger->Object().Position());

    // Passes through the hunters' wait in the waiting room, so the position below is one the
    // hunter was moved to when seeking began.
    AdvanceTo(app, GameState::Seeking);

    EXPECT_THAT(match->roles->hunterPlayer->Position(), IsNear(Vec3{0, 0, 5}, 1e-4F));
}

TEST(GameLoopManager, AHiderWhoStepsOffThePlatformStaysAHiderAndThePlatformStaysOpen) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);
    const auto& trigger = *match->context->HunterTrigger;
    AdvanceTo(app, GameState::Lobby);
    SceneObject& hider = *match->roles->hiderPlayer;
    // Kept before the move, so the hider can be put back exactly where the lobby had placed it.
    const Vec3 dome = hider.Position();

    hider.SetPosition(trigger.Object().Position());
    // The hider must be seen on the platform for one frame, otherwise stepping off would not be
    // tested.
    app.Step();
    hider.SetPosition(dome);
    app.Step();
    EXPECT_FALSE(trigger.IsPlayerInTrigger());
    EXPECT_TRUE(trigger.platformText->IsActiveSelf());

    AdvanceTo(app, GameState::Hiding);
    EXPECT_EQ(match->roles->currentRole, PlayerRole::Hider);
    // The platform locks only when someone is taken as the hunter, so its sign and effects stay on
    // here.
    EXPECT_FALSE(trigger.IsLocked());
    EXPECT_TRUE(trigger.platformText->IsActiveSelf());
    EXPECT_TRUE(trigger.platformFX->IsActiveSelf());
}

TEST(GameLoopManager, BotHuntersAreDrawnAtRandomAndWaitInTurnKeepingTheFirstPlaceForTheHuman) {
    struct Case {
        const char* what;
        int hunterCount;
        bool humanHunts;
        std::vector<int> slots;
    };
    // Slots are waiting places in the order the bots were drawn, and there are three of them. With
    // a human hunter the bots start at 1, and the third wraps round to 0: {1, 2, 0}. Without one,
    // four bots fill 0, 1 and 2 and wrap to 0. Asking for nine hunters yields four, as there are
    // no more bots.
    const std::vector<Case> cases{{"a human hider and one hunter", 1, false, {0}},
                                  {"a human hunter and three bot hunters", 4, true, {1, 2, 0}},
                                  {"more hunters than bots", 9, false, {0, 1, 2, 0}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        GameTestApp app;
        Vantro::GameSettings settings = QuickSettings();
        // One human and four bots.
        settings.TotalPlayers = 5;
        settings.HunterCount = test.hunterCount;
        // Ten metres apart, so that each bot's place is plain from where it stands.
        const auto match = LoadMatchScene(app, settings, [] {
            Content::LevelLayout layout = BareLayout();
            layout.waitingSpawns = {{{20, 0, 0}, {}}, {{30, 0, 0}, {}}, {{40, 0, 0}, {}}};
            return layout;
        });
        AdvanceTo(app, GameState::Lobby);
        // Done once the lobby has begun, as the human is moved into the dome at its start.
        if (test.humanHunts)
            match->roles->hiderPlayer->SetPosition(match->context->HunterTrigger->Object().Position());

        AdvanceTo(app, GameState::Hiding);

        ASSERT_EQ(match->loop->PlayerIsHunter(), test.humanHunts);
        std::vector<int> slots;
        int hiders = 0;
        // The converted bots are listed again in the order in which they were drawn.
        for (const SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots()) {
            ASSERT_NE(bot, nullptr);
            if (bot->Get<Vantro::AI::BotAIController>()->InitialRole == PlayerRole::Hider) {
                ++hiders;
                continue;
            }
            EXPECT_NEAR(bot->Position().z, 0, 0.5F) << "in the waiting room";
            // Turns a position back into a place: x = 20 gives 0, 30 gives 1 and 40 gives 2.
            // Rounding absorbs a small drift, so 30.3 still gives 1.
            slots.push_back(int(std::lround((bot->Position().x - 20) / 10)));
        }
        EXPECT_EQ(slots, test.slots);
        // Every bot that was not drawn must still be a hider: with three slots, 4 - 3 = 1 is left.
        EXPECT_EQ(hiders, 4 - int(test.slots.size()));
        if (test.humanHunts) {
            EXPECT_THAT(match->roles->hunterPlayer->Position(), IsNear(Vec3{20, 0, 0}, 1e-4F));
        }
    }
}

TEST(GameLoopManager, TheRolesAreDrawnBehindTheLoadingWindowWhichStaysHalfAGameSecondWhenNoBotPaints) {
    GameTestApp app;
    const auto match = LoadMatchScene(app, QuickSettings(), [] {
        Content::LevelLayout layout = BareLayout();
        // Built along with the level, because the loading and gameplay windows have to exist
        // before the loop asks for them.
        Content::BuildLevelUI();
        return layout;
    });
    std::vector<std::pair<GameState, double>> changes;
    // Notes the game time with each state, since this test is about how long the phases last and
    // BusRecorder is used for the order of ticks.
    const Subscription noted =
        Bus()->OnGameStateChanged.Subscribe([&](GameState state) { changes.emplace_back(state, Time::Now()); });
    BusRecorder bus;
    const UI::UIManager& windows = *UI::UIManager::Instance();
    AdvanceTo(app, GameState::Lobby);
    // The 0 tick marks the end of the lobby clock, which comes before the state changes. The
    // loading window must be up by then, hiding the draw.
    ASSERT_TRUE(app.AdvanceUntil([&] { return !bus.timers.empty() && bus.timers.back() == 0; }, 5));
    const double lobbyEnd = Time::Now();
    EXPECT_NE(dynamic_cast<const UI::LoadingWindow*>(windows.GetCurrentWindow()), nullptr);

    AdvanceTo(app, GameState::RolesAssigned);
    EXPECT_NEAR(changes.back().second - lobbyEnd, GameLoopManager::LoadingWindowDelay, 0.02);
    EXPECT_NE(dynamic_cast<const UI::LoadingWindow*>(windows.GetCurrentWindow()), nullptr) << "still loading";
    const double drawn = Time::Now();
    {
        // Holds the pause until the closing brace, so the wait resumes right after this block.
        const PauseHold pause;
        app.Advance(10);
        EXPECT_EQ(match->loop->CurrentState(), GameState::RolesAssigned) << "the wait stands still while paused";
    }

    AdvanceTo(app, GameState::Hiding);
    // The ten seconds advanced under the pause are not part of this difference, because game time
    // stood still with them.
    EXPECT_NEAR(Time::Now() - drawn, GameLoopManager::MinLoadingWait, 0.02);
    EXPECT_NE(dynamic_cast<const UI::GameplayMenu*>(windows.GetCurrentWindow()), nullptr) << "the game takes over";
}

TEST(GameLoopManager, TheMatchIsRecordedFromItsStartToItsSummary) {
    GameTestApp app;
    LoadMatchScene(app);
    AdvanceTo(app, GameState::GameOver);

    EXPECT_THAT(app.DesignEvents(), ElementsAre("session:start", "match:started:TestLevel", "match:role_assigned:Hider",
                                                "match:completed:win:Hider:TestLevel"))
        << "a match without paint, whistles or shots sends no summary";
    std::vector<nlohmann::json> progression;
    for (const nlohmann::json& record : app.Analytics())
        if (record["kind"] == "progression")
            progression.push_back(record);
    // The records are indexed below, so a wrong number must end the test here.
    ASSERT_EQ(progression.size(), 2U);
    EXPECT_EQ(progression[0]["status"], "start");
    EXPECT_EQ(progression[1]["status"], "complete");
    // Lobby 3 s, hiding 4 s, seeking 5 s, each started a frame late at most.
    EXPECT_EQ(progression[1]["score"], 12);
}

TEST(GameLoopManager, CatchingTheLastHiderEndsTheMatchAtOnceAndOnlyOnce) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);
    BusRecorder bus;
    AdvanceTo(app, GameState::Seeking);

    // The human is the last hider, so this one catch meets the hunters' win condition with time
    // still on the clock.
    match->roles->CatchLocalPlayer();
    EXPECT_THAT(bus.gameOvers, ElementsAre(true)) << "no hider is left";
    // Had a second ending been accepted, this would have added a `false` to the results; the next
    // call could have added another `true`.
    match->loop->EndGame(false);
    match->loop->CheckWinCondition();
    EXPECT_THAT(bus.gameOvers, ElementsAre(true));
    EXPECT_THAT(bus.states.back(), GameState::GameOver);
}

TEST(GameLoopManager, NoClockMovesWhileTheGameIsPaused) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);
    BusRecorder bus;
    AdvanceTo(app, GameState::Lobby);
    // Throws away the ticks heard so far, so the list checked under the pause holds nothing from
    // before it.
    bus.TakeTimers();
    {
        const PauseHold pause;
        // Longer than the 12 s the three clocks take together, so a clock that ignored the pause
        // would have left the lobby long ago.
        app.Advance(30);
        EXPECT_THAT(bus.TakeTimers(), IsEmpty());
        EXPECT_EQ(match->loop->CurrentState(), GameState::Lobby);
    }
    app.Advance(1);
    // One second after the pause the clock goes from 3 to 2: the paused time was neither skipped
    // nor caught up on.
    EXPECT_THAT(bus.TakeTimers(), ElementsAre(2));
}

TEST(GameLoopManager, ASecondMatchLoopOrLevelContextRemovesItsOwnObject) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);

    // Both components go on an inactive object, so they wake together when the first loop and
    // context are already in place.
    SceneObject& copies = SceneObject::CreateInactive("copies");
    copies.Add<GameLoopManager>();
    copies.Add<Vantro::GameLevelContext>();
    // Only a handle can be checked afterwards; the reference is not usable once the object is
    // gone.
    const Handle<SceneObject> extra = copies;
    copies.SetActive(true);
    app.Step();

    EXPECT_FALSE(extra);
    // The newcomer gives way, and the instances still point to the match that was loaded first.
    EXPECT_EQ(GameLoopManager::Instance(), match->loop.Get());
    EXPECT_EQ(Vantro::GameLevelContext::Instance(), match->context.Get());
}

} // namespace
} // namespace Testing
