/*
 * Plays whole matches from the menu, following the game loop through Lobby, RolesAssigned, Hiding,
 * Seeking and GameOver, and on into the lobby of the next match. The spot where the human's avatar
 * stands when the lobby ends decides its role: left where it starts it hides, and moved onto the
 * hunter platform it hunts. Tests move between states with AdvanceTo, whose timeouts run a little
 * past the countdown shown on the HUD. Managers and the HUD are looked up again at each use in the
 * fixture's helpers, because loading a scene replaces them.
 */
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/hunter/FirstPersonController.h"
#include "game/match/AvatarPlacement.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/GameLoopUI.h"
#include "game/ui/UIManager.h"
#include "support/game/BusRecorder.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;

/// The game as a player starts it: the real scenes, from the menu.
class WholeMatch : public testing::Test {
protected:
    WholeMatch() { app.LoadGameScene(); }

    // Gives None while there is no loop manager, as on the menu, so that AdvanceTo can go on
    // polling across a scene load.
    GameState State() const {
        const GameLoopManager* loop = GameLoopManager::Instance();
        return loop ? loop->CurrentState() : GameState::None;
    }

    // Returns void because the ASSERT macros require it. A failed ASSERT leaves this helper alone,
    // and the calling test carries on with its next line.
    void AdvanceTo(GameState state, float timeout) {
        ASSERT_TRUE(app.AdvanceUntil([&] { return State() == state; }, timeout)) << "never reached " << ToString(state);
    }

    // Needs a loaded level, since the instance is dereferenced unchecked.
    static const Vantro::BotManager& Bots() { return *Vantro::BotManager::Instance(); }

    // Goes by the role held in InitialRole and skips null entries. The condition groups as (bot &&
    // role matches) ? 1 : 0, so a null bot is never dereferenced.
    static int CountBots(PlayerRole role) {
        int count = 0;
        for (const SceneObject* bot : Bots().ActiveBots())
            count += bot && bot->Get<Vantro::AI::BotAIController>()->InitialRole == role ? 1 : 0;
        return count;
    }

    const Vantro::GameLoopUI& Hud() const { return *Scene::Get().Find<Vantro::GameLoopUI>(); }

    // A cast from a null window gives null, so having no current window counts as not shown.
    bool IsLoadingWindowShown() const {
        const UI::UIManager* windows = UI::UIManager::Instance();
        return windows && dynamic_cast<const UI::LoadingWindow*>(windows->GetCurrentWindow());
    }

    GameTestApp app;
};

TEST_F(WholeMatch, EnterStartsAPlayroomMatchWhoseHunterBotFindsTheStandingHiderWhoTurnsHunterThenItStartsAgain) {
    EXPECT_EQ(Scene::Get().Name(), "MainMenu");
    app.PressKey(Key::Enter);
    app.Step(2);
    ASSERT_EQ(Scene::Get().Name(), "Playroom");
    // The recorder exists before the lobby is awaited and lives to the end of the test, so its
    // lists cover this match and the start of the next.
    BusRecorder bus;

    AdvanceTo(GameState::Lobby, 1);
    EXPECT_THAT(app.DesignEvents(), Contains("match:started:Playroom"));
    EXPECT_EQ(Hud().TimerText->text, "15");
    app.Advance(5);
    EXPECT_EQ(Hud().TimerText->text, "10");

    // Ten seconds of the lobby remain here, so the timeout of 15 leaves five to spare.
    AdvanceTo(GameState::RolesAssigned, 15);
    EXPECT_EQ(Bots().ActiveBots().size(), 4U) << "four bots fill the other places";
    EXPECT_TRUE(IsLoadingWindowShown()) << "the roles are drawn behind the loading window";
    AdvanceTo(GameState::Hiding, 1);
    EXPECT_FALSE(IsLoadingWindowShown());
    EXPECT_EQ(PlayerRoleManager::Instance()->currentRole, PlayerRole::Hider);
    EXPECT_EQ(Hud().TimerText->text, "120");
    // One hunter among the four bots leaves three others besides the human hider.
    EXPECT_EQ(CountBots(PlayerRole::Hunter), 1) << "one bot hunts";

    AdvanceTo(GameState::Seeking, 121);
    EXPECT_EQ(Hud().TimerText->text, "200");
    // The human's body stands in the open with nothing to blend into, so the hunter bot finds it.
    // Hider bots may be found first; each comes back as one more hunter.
    const std::pair<std::string, bool> human{"YOU", true};
    // Game over also ends the wait, so a match that finishes without catching the human fails at
    // the next assertion and does not sit out the 201 seconds.
    ASSERT_TRUE(app.AdvanceUntil(
        [&] { return std::ranges::count(bus.caught, human) > 0 || State() == GameState::GameOver; }, 201));
    ASSERT_THAT(bus.caught, Contains(human));
    EXPECT_TRUE(app.AdvanceUntil([] { return PlayerRoleManager::Instance()->currentRole == PlayerRole::Hunter; }, 3.5F))
        << "the caught hider comes back as a hunter";
    AdvanceTo(GameState::GameOver, 201);
    // Exactly one result may be raised. Either side may win, as that depends on how the remaining
    // hider bots fare, so the popup is compared with the recorded result: true means the hunters
    // won.
    ASSERT_EQ(bus.gameOvers.size(), 1U);
    EXPECT_THAT(Hud().GameOverPopupText->text, HasSubstr(bus.gameOvers[0] ? "Hunters" : "Hiders"));

    // The handle turns false once the old manager is destroyed with its level. Waiting for that
    // ensures that the Lobby awaited next belongs to the new match.
    const Handle<GameLoopManager> finished = GameLoopManager::Instance();
    ASSERT_TRUE(app.AdvanceUntil([&] { return !finished; }, 11));
    EXPECT_FALSE(IsLoadingWindowShown()) << "the reload after a match shows no loading window";
    AdvanceTo(GameState::Lobby, 1);
    EXPECT_EQ(Scene::Get().Name(), "Playroom");
    EXPECT_EQ(bus.states.back(), GameState::Lobby);
    app.Advance(1);
    // One second into the new lobby the bots may still be arriving, so three are enough here,
    // where the first match was checked for four after its lobby had ended.
    EXPECT_GE(Bots().ActiveBots().size(), 3U) << "the next match fills up again";
}

/// Where a hunter stands to face `hider` from the way it looks: three metres out, or short of whatever stands closer in
/// front of it, such as the wall that a hiding spot faces, and on the floor there.
Vec3 SpotInFrontOf(const SceneObject& hider) {
    constexpr float Distance = 3;
    constexpr float HunterRadius = 0.5F;
    const LayerMask scenery = LayerMask::Of(Layer::Default, Layer::Level, Layer::Shell);
    // The facing is flattened first, so a tilted body does not send the cast into the floor or the
    // ceiling.
    const Vec3 facing = Normalized(Horizontal(hider.Forward()));
    const Vec3 chest = hider.Position() + Vec3{0, 1, 0};
    float distance = Distance;
    // A sphere as wide as the hunter is swept, not a thin ray, so the spot leaves room for its
    // body. If the wall is met after 1.2 metres, the hunter stands 1.2 metres out and not 3.
    if (const auto wall = Physics::SphereCast({chest, facing}, HunterRadius, Distance, {scenery}))
        distance = wall->distance;
    const Vec3 above = chest + facing * distance;
    // The ray starts one metre above the hider's position and reaches down three, so it finds a
    // floor up to two metres below the hider. With no floor in reach, the hider's own height is
    // used.
    const auto floor = Physics::Raycast({above, -Axis::Up}, 3, {scenery});
    return floor ? floor->point : Vec3{above.x, hider.Position().y, above.z};
}

/// Tilts the hunter's view, as the mouse would, so that the middle of the screen rests on the hider's body: a hider in
/// a low pose lies below the hunter's eyes.
void AimDownAt(SceneObject& hunter, const SceneObject& hider) {
    SceneObject& eye = *hunter.Get<FirstPersonController>()->CameraFollowTarget;
    const Vec3 body = hider.GetInChildren<SkinnedMeshRenderer>()->WorldBounds().Center();
    const Vec3 offset = body - eye.Position();
    // Positive pitch looks down, hence the negated height. A body 1.5 metres below the eye and 3
    // metres away gives atan2(1.5, 3), about 26.6 degrees. The turn to the side is left at zero,
    // so the hunter must already face the hider.
    const float pitch = glm::degrees(std::atan2(-offset.y, glm::length(Vec2{offset.x, offset.z})));
    eye.SetLocalRotation(FromEuler({pitch, 0, 0}));
}

TEST_F(WholeMatch, AHumanOnThePlatformShootsEveryHiderBotWithTheMouseAndTheLastShotEndsTheMatch) {
    app.PressKey(Key::Enter);
    AdvanceTo(GameState::Lobby, 1);
    PlayerRoleManager& roles = *PlayerRoleManager::Instance();
    const Vantro::HunterRoleTrigger& platform = *Vantro::GameLevelContext::Instance()->HunterTrigger;
    // The avatar has to be on the platform before the lobby runs out, because the roles are drawn
    // then.
    roles.hiderPlayer->SetPosition(platform.Object().Position());

    AdvanceTo(GameState::Hiding, 16);
    EXPECT_EQ(roles.currentRole, PlayerRole::Hunter);
    EXPECT_TRUE(roles.hunterPlayer->IsActiveSelf());
    EXPECT_FALSE(roles.hiderPlayer->IsActiveSelf());
    EXPECT_EQ(Hud().TimerText->text, "20") << "the hunter waits out the hiders' head start";
    AdvanceTo(GameState::Seeking, 21);
    EXPECT_EQ(Hud().TimerText->text, "300");
    EXPECT_EQ(CountBots(PlayerRole::Hider), 4) << "the human takes the one hunter's place";
    // The handles are copied, so changes to the live list of bots during the hunt do not disturb
    // the loop.
    std::vector<Handle<SceneObject>> hiders{Bots().ActiveBots().begin(), Bots().ActiveBots().end()};
    // A hider that sees the hunter close by may run, so the hunter follows it for a few shots.
    constexpr int ShotsPerHider = 4;
    for (std::size_t i = 0; i < hiders.size(); ++i) {
        // Checked at the start of each round, when i hiders have been caught: at i = 3 three are
        // gone and the match must still be running for the fourth.
        EXPECT_EQ(State(), GameState::Seeking) << i << " caught, one still hides";
        const Vantro::AI::BotAIController& bot = *Vantro::AI::BotAIController::Of(*hiders[i]);
        for (int shot = 0; shot < ShotsPerHider && !bot.IsCaught; ++shot) {
            // Step up to the hider from the way it faces, turn to it and pull the trigger.
            const Vec3 toward = -Normalized(Horizontal(hiders[i]->Forward()));
            // The hunter is placed anew for each shot, looking back along the hider's facing.
            // Aiming comes after the placement and the steps, as it is worked out from where the
            // eye is by then.
            Vantro::PlaceAvatar(*roles.hunterPlayer, SpotInFrontOf(*hiders[i]), LookRotation(toward));
            app.Step(3);
            AimDownAt(*roles.hunterPlayer, *hiders[i]);
            app.PressKey(Key::MouseLeft);
            app.Advance(0.6F);
        }
        EXPECT_TRUE(bot.IsCaught) << "hider " << i;
    }
    // The state is read without a further wait, so the last catch must have ended the match within
    // the 0.6 seconds after its shot.
    EXPECT_EQ(State(), GameState::GameOver) << "the last catch ends the match at once";
    EXPECT_EQ(Vantro::Analytics::GameAnalyticsEvents::MatchHidersCaught, 4);
    EXPECT_THAT(app.DesignEvents(), Contains("match:completed:win:Hunter:Playroom"));
}

TEST_F(WholeMatch, OnlyAHiderWhistlesTheHunterPressingTheWhistleKeySendsNoBotToTheHiddenBody) {
    app.PressKey(Key::Enter);
    AdvanceTo(GameState::Lobby, 1);
    int whistles = 0;
    // The subscription is held for the whole test, so the same counter covers the key press as
    // hider and the one as hunter.
    const Subscription heard = Bus()->OnWhistle.Subscribe([&](Vec3) { ++whistles; });
    app.PressKey(Key::Q);
    EXPECT_EQ(whistles, 1) << "the hider whistles";

    PlayerRoleManager& roles = *PlayerRoleManager::Instance();
    roles.hiderPlayer->SetPosition(Vantro::GameLevelContext::Instance()->HunterTrigger->Object().Position());
    AdvanceTo(GameState::Hiding, 16);
    ASSERT_EQ(roles.currentRole, PlayerRole::Hunter);
    app.PressKey(Key::Q);
    app.Step(2);
    EXPECT_EQ(whistles, 1) << "the hunter has no whistle, and the hider's switched-off body makes no sound";
    // The counter would miss a whistle that raised no event but still tried to sound from the
    // inactive body; the log shows that case.
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), Not(Contains(HasSubstr("cannot play a one-shot"))));
}

TEST_F(WholeMatch, ALevelThatDoesNotExistIsAnErrorAndLeavesThePlayerOnTheMenu) {
    // Kept to compare identity later: the very same window must still be current, not a new one
    // like it.
    const UI::UIWindow* menu = UI::UIManager::Instance()->GetCurrentWindow();

    Bus()->OnLoadSceneRequested.Raise(9);
    app.Step(3);

    // ElementsAre demands exactly one error, so a failure reported twice would not pass.
    EXPECT_THAT(app.TakeLog(Log::Level::Error), ElementsAre(HasSubstr("Cannot load scene 9")));
    EXPECT_FALSE(IsLoadingWindowShown());
    EXPECT_EQ(UI::UIManager::Instance()->GetCurrentWindow(), menu);
    app.PressKey(Key::Enter);
    app.Step();
    EXPECT_EQ(Scene::Get().Name(), "Playroom") << "the menu still answers";
}

} // namespace
} // namespace Testing
