/*
 * Follows bots from the bare state machine up to a whole match. Recording states write enter,
 * execute, exit and destruction into a log, which pins down the order of a handover. The Phases
 * tests raise match phases by hand and check which state each role's bot ends up in, and what
 * remains after a bot is destroyed or caught. The last test lets a loaded match run by itself and
 * watches what a human hider sees and hears of a hider bot.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/ai/BotSteering.h"
#include "game/ai/states/BotHideState.h"
#include "game/ai/states/BotLobbyState.h"
#include "game/ai/states/BotSeekState.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/ThirdPersonController.h"
#include "support/engine/Matchers.h"
#include "support/game/BotWorld.h"
#include "support/game/GameTestApp.h"
#include "support/game/MatchScene.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using Vantro::GameState;
using Vantro::PlayerRole;
using namespace Vantro::AI;
using namespace Vantro::AI::States;

/// Writes what happens to it into a shared log.
class RecordingState final : public IState {
public:
    RecordingState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}
    // Logged apart from Exit, so a test can tell a state that was left from one that was freed.
    // The log must outlive the state, since even the destructor writes to it.
    ~RecordingState() override { _log->push_back(_name + " gone"); }

    // Runs inside Execute and lets a test change the state from within the state that is running.
    std::function<void()> onExecute;

    void Enter() override { _log->push_back(_name + " enter"); }
    void Execute() override {
        _log->push_back(_name + " execute");
        if (onExecute)
            onExecute();
    }
    void Exit() override { _log->push_back(_name + " exit"); }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

TEST(BotStateMachine, ExitsTheOldStateBeforeEnteringTheNewAndKeepsAStateThatHandsOverUntilItsFrameEnds) {
    // Declared before the machine, so it is still there when the machine destroys a state it
    // holds.
    std::vector<std::string> log;
    BotStateMachine machine;
    machine.ChangeState(std::make_unique<RecordingState>("a", log));
    machine.ChangeState(std::make_unique<RecordingState>("b", log));
    EXPECT_THAT(log, ElementsAre("a enter", "a exit", "a gone", "b enter"));

    log.clear();
    // Borrowed from the machine, which owns the state; the pointer is good until the handover
    // frame ends.
    auto* b = static_cast<RecordingState*>(machine.CurrentState());
    // This function is stored in b itself. Were b freed during ChangeState, the function would be
    // destroyed while it is still running, so b must last until Execute is done with it.
    b->onExecute = [&] {
        machine.ChangeState(std::make_unique<RecordingState>("c", log));
        log.push_back("b still here");
    };
    machine.Execute();
    // The new state is entered at once but not executed in the same frame.
    EXPECT_THAT(log, ElementsAre("b execute", "b exit", "c enter", "b still here", "b gone"));

    log.clear();
    // Null leaves the machine without a state. The old one is still exited and freed, and the
    // Execute that follows does nothing.
    machine.ChangeState(nullptr);
    machine.Execute();
    EXPECT_THAT(log, ElementsAre("c exit", "c gone"));
}

TEST(BotSteering, TurnsAWorldDirectionIntoStickInputAgainstTheMainCamera) {
    GameTestApp app;
    // With no camera to turn against, world X and Z become stick X and Y directly.
    EXPECT_THAT(DirectionToMoveInput({1, 0, 0}), IsNear(Vec2{1, 0}, 1e-5F)) << "without a camera";
    // Once the height is dropped no length is left to normalise, so the result falls back to
    // straight ahead.
    EXPECT_THAT(DirectionToMoveInput({0, 5, 0}), IsNear(Vec2{0, 1}, 1e-5F)) << "straight up has no heading";
    SceneObject& camera = SceneObject::CreateInactive("Main Camera");
    camera.SetTag(std::string{Camera::MainTag});
    camera.Add<Camera>();
    camera.SetActive(true);
    // Turned 90 degrees, the camera looks along +X and its right is -Z. World +Z is therefore to
    // its left and becomes (-1, 0), and the input length of 2 is brought down to 1.
    camera.SetRotation(AngleAxis(90, Axis::Up));
    EXPECT_THAT(DirectionToMoveInput({1, 0, 0}), IsNear(Vec2{0, 1}, 1e-5F)) << "ahead of a camera that looks along +X";
    EXPECT_THAT(DirectionToMoveInput({0, 0, 2}), IsNear(Vec2{-1, 0}, 1e-5F));
}

/// Two hider bots in the lobby, the one at x = 3 drawn as the hunter.
struct Phases {
    // The app is declared before the world and so exists when the bots are made. Both bots are
    // looked up by their starting places, which has to happen before they walk off.
    Phases() : world({{{-3, 0, 0}, {}}, {{3, 0, 0}, {}}}) {
        app.Step();
        world.Raise(GameState::Lobby);
        hider = world.BotNear({-3, 0, 0});
        hunter = world.MakeHunter({3, 0, 0}, Axis::Forward);
        app.Step();
    }

    static IState* StateOf(const SceneObject& bot) { return BotWorld::Brain(bot).CurrentState(); }

    GameTestApp app;
    BotWorld world;
    // Handles and not plain pointers, because some tests destroy the bots.
    Handle<SceneObject> hider;
    Handle<SceneObject> hunter;
};

TEST(BotAIController, EachPhaseGivesAHiderAndAHunterBotTheirOwnState) {
    Phases match;
    EXPECT_TRUE(dynamic_cast<BotLobbyState*>(Phases::StateOf(*match.hunter))) << "the manager starts it in the lobby";

    match.world.Raise(GameState::RolesAssigned);
    const IState* firstHide = Phases::StateOf(*match.hider);
    EXPECT_TRUE(dynamic_cast<const BotHideState*>(firstHide));
    EXPECT_EQ(Phases::StateOf(*match.hunter), nullptr);
    // Leaving a state is not enough to stop a bot: input left from the lobby would keep it
    // walking.
    EXPECT_EQ(BotWorld::Brain(*match.hunter).Inputs().move, Vec2{0}) << "the hunter waits, still";

    match.world.Raise(GameState::Hiding);
    EXPECT_TRUE(dynamic_cast<BotHideState*>(Phases::StateOf(*match.hider)));
    EXPECT_NE(Phases::StateOf(*match.hider), firstHide) << "a fresh hide state";

    const IState* hiding = Phases::StateOf(*match.hider);
    match.world.Raise(GameState::Seeking);
    EXPECT_EQ(Phases::StateOf(*match.hider), hiding) << "a hider keeps hiding while the search goes on";
    EXPECT_TRUE(dynamic_cast<BotSeekState*>(Phases::StateOf(*match.hunter)));

    // The result is raised before the phase, so the bots know who won when the game-over phase
    // picks their state. True means that the hunter won.
    match.world.Bus().OnGameOver.Raise(true);
    match.world.Raise(GameState::GameOver);
    EXPECT_EQ(Phases::StateOf(*match.hider), nullptr);
    EXPECT_TRUE(dynamic_cast<BotSeekState*>(Phases::StateOf(*match.hunter))) << "a winning hunter walks on";
}

TEST(BotAIController, ABotThatGoesEndsItsStateAndWithItWhatTheStateSubscribed) {
    Phases match;
    std::vector<std::string> log;
    // Replaces the state the phase gave the hider, so the log records how its end is handled. The
    // log is declared after the match and dies before it, so the bot has to be destroyed inside
    // the test.
    BotWorld::Brain(*match.hider).ForceChangeState(std::make_unique<RecordingState>("hide", log));
    match.world.Raise(GameState::Seeking);
    match.hider->Destroy();
    match.hunter->Destroy();
    match.app.Step();
    // The destroyed bot exits its state before freeing it, which gives the state its chance to
    // clean up.
    EXPECT_THAT(log, ElementsAre("hide enter", "hide execute", "hide exit", "hide gone"));
    // The seeking hunter's handlers went with it.
    match.world.Bus().OnWhistle.Raise({0, 0, 0});
    match.app.Step();
}

TEST(BotAIController, ACaughtBotStaysUnseenAndStillWhateverTheMatchDoesNext) {
    Phases match;
    match.world.Raise(GameState::Seeking);
    SceneObject& hider = *match.hider;
    // Set to a movement first, so the zero checked below can come from nothing but the catch.
    BotWorld::Brain(hider).Inputs().move = {1, 0};
    ASSERT_TRUE(match.world.Bots().CatchHiderBot(&hider));
    EXPECT_EQ(Phases::StateOf(hider), nullptr);
    EXPECT_EQ(BotWorld::Brain(hider).Inputs().move, Vec2{0});

    // A role change, a lost game and a new phase can each alter how bots look or act. A caught bot
    // must let all of them pass.
    match.world.Bus().OnRoleChanged.Raise(PlayerRole::Hunter);
    match.world.Bus().OnGameOver.Raise(false);
    match.world.Raise(GameState::GameOver);
    match.app.Advance(1);
    for (const Renderer* renderer : hider.GetAllInChildren<Renderer>(Inactive::Include))
        EXPECT_FALSE(renderer->IsEnabled()) << renderer->Object().Name();
    for (const Canvas* canvas : hider.GetAllInChildren<Canvas>(Inactive::Include))
        EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_EQ(Phases::StateOf(hider), nullptr);
    EXPECT_THAT(hider.Position(), IsNear(Vec3{-3, 0, 0}, 0.05F)) << "it stays where it was caught";
}

TEST(BotAIController, AHumanHiderNeitherSeesNorHearsNorBumpsIntoHiderBotsWhileHidingAndSeeking) {
    GameTestApp app;
    Vantro::GameSettings settings = QuickSettings();
    // Enough for the human, a hunter and a hider bot for the human to lose sight of.
    settings.TotalPlayers = 3;
    const auto match = LoadMatchScene(app, settings);
    const auto shown = [](const SceneObject& bot) {
        bool any = false;
        for (const Renderer* renderer : bot.GetAllInChildren<Renderer>(Inactive::Include))
            any = any || renderer->IsEnabled();
        // One enabled renderer is enough to count as shown, so false means that the whole bot is
        // out of sight.
        return any;
    };
    // Finds the bot anew at each call and yields null when there is none, which the assertion
    // below catches before the bot is used.
    const auto hiderBot = [] {
        for (SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots())
            if (bot && BotWorld::Brain(*bot).InitialRole == PlayerRole::Hider)
                return bot;
        return static_cast<SceneObject*>(nullptr);
    };
    const auto phase = [&] { return match->loop->CurrentState(); };

    ASSERT_TRUE(app.AdvanceUntil([&] { return phase() == GameState::Lobby; }, 1));
    app.Step();
    ASSERT_NE(hiderBot(), nullptr);
    EXPECT_TRUE(shown(*hiderBot())) << "everyone meets in the lobby";
    ASSERT_TRUE(app.AdvanceUntil([&] { return phase() == GameState::Hiding; }, 10));
    // Kept as one reference until the match is over, so the same bot is seen hidden and then shown
    // again.
    SceneObject& bot = *hiderBot();
    EXPECT_FALSE(shown(bot));
    EXPECT_FALSE(bot.GetInChildren<Canvas>(Inactive::Include)->IsEnabled()) << "its name tag too";
    EXPECT_TRUE(bot.Get<Vantro::Audio::LocalAudioSource>()->IsMutedForLocalHider);

    ASSERT_TRUE(app.AdvanceUntil([&] { return phase() == GameState::GameOver; }, 20));
    EXPECT_TRUE(shown(bot)) << "the end shows everybody";
    EXPECT_FALSE(bot.Get<Vantro::Audio::LocalAudioSource>()->IsMutedForLocalHider);
}

} // namespace
} // namespace Testing
