#include "content/SceneList.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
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
using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;

/// The game as a player starts it: the real scenes, from the menu.
class WholeMatch : public testing::Test {
protected:
    WholeMatch() {
        Scene::Get().SetSceneList(Content::GameScenes());
        Scene::Get().Load(0);
        app.Step(2);
    }

    void Press(Key key) {
        Input::Get().Push(InputEvents::KeyChanged{key, true});
        app.Step();
        Input::Get().Push(InputEvents::KeyChanged{key, false});
        app.Step();
    }

    GameState State() const {
        const GameLoopManager* loop = GameLoopManager::Instance();
        return loop ? loop->CurrentState() : GameState::None;
    }

    void AdvanceTo(GameState state, float timeout) {
        ASSERT_TRUE(app.AdvanceUntil([&] { return State() == state; }, timeout)) << "never reached " << ToString(state);
    }

    const Vantro::GameLoopUI& Hud() const { return *Scene::Get().Find<Vantro::GameLoopUI>(); }

    bool IsLoadingWindowShown() const {
        const UI::UIManager* windows = UI::UIManager::Instance();
        return windows && dynamic_cast<const UI::LoadingWindow*>(windows->GetCurrentWindow());
    }

    GameTestApp app;
};

TEST_F(WholeMatch, EnterOnTheMenuStartsAPlayroomMatchThatAHiderWinsByTimeAndThatStartsAgain) {
    EXPECT_EQ(Scene::Get().Name(), "MainMenu");
    Press(Key::Enter);
    app.Step(2);
    ASSERT_EQ(Scene::Get().Name(), "Playroom");
    BusRecorder bus;

    AdvanceTo(GameState::Lobby, 1);
    EXPECT_THAT(app.DesignEvents(), Contains("match:started:Playroom"));
    EXPECT_EQ(Hud().TimerText->text, "15");
    app.Advance(5);
    EXPECT_EQ(Hud().TimerText->text, "10");

    AdvanceTo(GameState::RolesAssigned, 15);
    EXPECT_TRUE(IsLoadingWindowShown()) << "the roles are drawn behind the loading window";
    AdvanceTo(GameState::Hiding, 1);
    EXPECT_FALSE(IsLoadingWindowShown());
    EXPECT_EQ(PlayerRoleManager::Instance()->currentRole, PlayerRole::Hider);
    EXPECT_EQ(Hud().TimerText->text, "120");

    AdvanceTo(GameState::Seeking, 121);
    EXPECT_EQ(Hud().TimerText->text, "200");
    AdvanceTo(GameState::GameOver, 201);
    EXPECT_THAT(bus.gameOvers, ElementsAre(false));
    EXPECT_THAT(Hud().GameOverPopupText->text, HasSubstr("Hiders"));
    EXPECT_THAT(app.DesignEvents(), Contains("match:completed:win:Hider:Playroom"));

    const Handle<GameLoopManager> finished = GameLoopManager::Instance();
    ASSERT_TRUE(app.AdvanceUntil([&] { return !finished; }, 11));
    EXPECT_FALSE(IsLoadingWindowShown()) << "the reload after a match shows no loading window";
    AdvanceTo(GameState::Lobby, 1);
    EXPECT_EQ(Scene::Get().Name(), "Playroom");
    EXPECT_THAT(bus.states, ElementsAre(GameState::Lobby, GameState::RolesAssigned, GameState::Hiding,
                                        GameState::Seeking, GameState::GameOver, GameState::Lobby));
}

TEST_F(WholeMatch, AHumanOnThePlatformHuntsAndEndsTheMatchAsSoonAsTheHiderIsCaught) {
    Press(Key::Enter);
    AdvanceTo(GameState::Lobby, 1);
    PlayerRoleManager& roles = *PlayerRoleManager::Instance();
    const Vantro::HunterRoleTrigger& platform = *Vantro::GameLevelContext::Instance()->HunterTrigger;
    roles.hiderPlayer->SetPosition(platform.Object().Position());

    AdvanceTo(GameState::Hiding, 16);
    EXPECT_EQ(roles.currentRole, PlayerRole::Hunter);
    EXPECT_TRUE(roles.hunterPlayer->IsActiveSelf());
    EXPECT_FALSE(roles.hiderPlayer->IsActiveSelf());
    EXPECT_EQ(Hud().TimerText->text, "20") << "the hunter waits out the hiders' head start";
    AdvanceTo(GameState::Seeking, 21);
    EXPECT_EQ(Hud().TimerText->text, "300");
    // Nothing asks for a win check while no bot takes part; asked, it finds no hider left.
    GameLoopManager::Instance()->CheckWinCondition();
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_THAT(app.DesignEvents(), Contains("match:completed:win:Hunter:Playroom"));
}

TEST_F(WholeMatch, ALevelThatDoesNotExistIsAnErrorAndLeavesThePlayerOnTheMenu) {
    const UI::UIWindow* menu = UI::UIManager::Instance()->GetCurrentWindow();

    Bus()->OnLoadSceneRequested.Raise(9);
    app.Step(3);

    EXPECT_THAT(app.TakeLog(Log::Level::Error), ElementsAre(HasSubstr("Cannot load scene 9")));
    EXPECT_FALSE(IsLoadingWindowShown());
    EXPECT_EQ(UI::UIManager::Instance()->GetCurrentWindow(), menu);
    Press(Key::Enter);
    app.Step();
    EXPECT_EQ(Scene::Get().Name(), "Playroom") << "the menu still answers";
}

} // namespace
} // namespace Testing
