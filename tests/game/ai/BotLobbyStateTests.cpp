/*
 * Checks what bots do while waiting in the lobby: which antic they draw, how long it lasts, and
 * that they stay inside and let go of their controls on leaving. The fixture walls in a floor,
 * bakes a mesh inside the walls and spawns bots that are then forced into the lobby state. Each
 * entry draws a new antic, which two tests use to sample the draw without simulating time. The
 * others step the app and watch inputs, position and the antic's clock.
 */
#include "content/characters/BotTemplates.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/ai/BotAIController.h"
#include "game/ai/states/BotLobbyState.h"
#include "game/halvorn/HalvornInputs.h"
#include "support/game/CharacterWorld.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::AI::BotAIController;
using Vantro::AI::States::BotLobbyState;
using Behavior = BotLobbyState::BehaviorType;

/// A walled lobby floor with its navigation mesh and one bot in it.
class LobbyBot : public testing::Test {
protected:
    LobbyBot() {
        Floor();
        // Walls centred 12 m out and 1 m thick have their inner faces at 11.5 m, which is also
        // where the mesh region below ends.
        for (const float side : {-1.0F, 1.0F}) {
            Block("wall", {side * 12, 1, 0}, {1, 2, 24});
            Block("wall", {0, 1, side * 12}, {24, 2, 1});
        }
        SceneObject& object = SceneObject::CreateInactive("NavMesh");
        NavMesh& mesh = object.Add<NavMesh>();
        mesh.layers = Layer::Level;
        mesh.regions = {{{-11.5F, -1, -11.5F}, {11.5F, 3, 11.5F}}};
        object.SetActive(true);
    }

    BotAIController& SpawnBot(Vec3 feet, bool lateJoiner) {
        SceneObject& object = Content::BuildHiderBot();
        object.SetPosition(feet);
        // Set before activation and before the lobby state is entered, as the first antic depends
        // on it.
        object.Get<BotAIController>()->IsLateJoiner = lateJoiner;
        object.SetActive(true);
        app.Step();
        return *object.Get<BotAIController>();
    }

    // The returned state belongs to the bot and is destroyed when the lobby is entered again, so
    // older references must be dropped then.
    BotLobbyState& EnterLobby(BotAIController& bot) {
        auto state = std::make_unique<BotLobbyState>(bot, bot.Inputs());
        BotLobbyState& lobby = *state;
        bot.ForceChangeState(std::move(state));
        return lobby;
    }

    GameTestApp app;
};

TEST_F(LobbyBot, ALateJoinerIdlesAMomentWhileOthersStartAnAnticAtOnce) {
    BotAIController& late = SpawnBot({0, 0, 0}, true);
    const BotLobbyState& waiting = EnterLobby(late);
    EXPECT_EQ(waiting.CurrentBehavior(), Behavior::Idle);
    EXPECT_GE(waiting.TimeLeft(), 1.5F);
    EXPECT_LE(waiting.TimeLeft(), 3);

    // Over many first antics the draw follows its chances: 10, 15, 20, 20, 25 and 10 in a hundred.
    BotAIController& bot = SpawnBot({2, 0, 2}, false);
    std::map<Behavior, int> drawn;
    // No frame runs between draws, so only first antics are counted. For a chance of 0.25, 4000
    // draws scatter by about 0.007, which puts the tolerance of 0.025 more than three deviations
    // out.
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i)
        ++drawn[EnterLobby(bot).CurrentBehavior()];
    const std::map<Behavior, float> chances{{Behavior::Idle, 0.1F},      {Behavior::LookAround, 0.15F},
                                            {Behavior::Wander, 0.2F},    {Behavior::CircleRun, 0.2F},
                                            {Behavior::BunnyHop, 0.25F}, {Behavior::JumpInPlace, 0.1F}};
    // Looking up an antic that never came up gives a count of zero, so it fails the comparison
    // instead of being skipped.
    for (const auto& [behavior, chance] : chances)
        EXPECT_NEAR(float(drawn[behavior]) / Draws, chance, 0.025F) << int(behavior);
}

TEST_F(LobbyBot, FarFromTheMeshItWaitsWithItsAnticsClockStopped) {
    // The point lies well outside the mesh, which ends at 11.5 m. The assertion that follows makes
    // sure the bot really starts off the mesh, without which the rest would prove nothing.
    BotAIController& far = SpawnBot({30, 0, 30}, true);
    ASSERT_FALSE(far.Agent->IsOnNavMesh());
    const BotLobbyState& lobby = EnterLobby(far);
    const float before = lobby.TimeLeft();
    app.Advance(1);
    EXPECT_FALSE(far.Agent->IsOnNavMesh());
    EXPECT_EQ(lobby.TimeLeft(), before) << "its antic's clock stands still";
}

TEST_F(LobbyBot, AnticsKeepItInTheLobbyMovingAndLeavingLetsGoOfEverything) {
    BotAIController& bot = SpawnBot({0, 0, 0}, false);
    BotLobbyState& lobby = EnterLobby(bot);
    std::set<Behavior> seen;
    int jumps = 0;
    float travelled = 0;
    Vec3 last = bot.Object().Position();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        app.Step();
        seen.insert(lobby.CurrentBehavior());
        // Counts frames in which the jump input is set, not landings or completed jumps.
        jumps += bot.Inputs().jump ? 1 : 0;
        travelled += glm::distance(bot.Object().Position(), last);
        last = bot.Object().Position();
        // Checked every frame, because a bot that slipped out and came back would go unnoticed at
        // the end. The limit is just beyond the walls' inner faces at 11.5 m.
        ASSERT_LT(std::max(std::abs(last.x), std::abs(last.z)), 11.6F) << "left the lobby";
    }
    EXPECT_EQ(seen.size(), 6U) << "a minute shows every antic";
    EXPECT_GT(jumps, 20);
    EXPECT_GT(travelled, 60);

    // Both inputs are forced on, so the checks below show that leaving clears them, whichever
    // antic was running.
    bot.Inputs().sprint = true;
    bot.Inputs().jump = true;
    bot.ForceChangeState(nullptr);
    EXPECT_EQ(bot.Inputs().move, Vec2{});
    EXPECT_FALSE(bot.Inputs().sprint);
    EXPECT_FALSE(bot.Inputs().jump);
    EXPECT_FALSE(bot.Inputs().jumpHeld);
    EXPECT_FALSE(bot.Agent->HasPath());
}

TEST_F(LobbyBot, ABunnyHopJumpsEveryFewTenthsOfASecondUntilItArrives) {
    BotAIController& bot = SpawnBot({0, 0, 0}, false);
    // Draw until a hop comes up, as a hop is the likeliest antic.
    BotLobbyState* lobby = nullptr;
    // Re-enters until a hop is drawn. The null test has to come first for the initial round, and
    // each new entry replaces the pointer because the previous state is gone. At one chance in
    // four, a hundred misses in a row are practically impossible.
    for (int i = 0; i < 100 && (!lobby || lobby->CurrentBehavior() != Behavior::BunnyHop); ++i)
        lobby = &EnterLobby(bot);
    ASSERT_EQ(lobby->CurrentBehavior(), Behavior::BunnyHop);
    std::vector<double> jumpTimes;
    while (lobby->CurrentBehavior() == Behavior::BunnyHop && jumpTimes.size() < 20) {
        app.Step();
        // The antic is checked again after the step, since the hop may have ended in that frame
        // and the jump could belong to the next antic.
        if (bot.Inputs().jump && lobby->CurrentBehavior() == Behavior::BunnyHop)
            jumpTimes.push_back(Time::Now());
    }
    // Three jumps give two gaps, the least this test accepts as evidence of a rhythm.
    ASSERT_GE(jumpTimes.size(), 3U);
    for (std::size_t i = 1; i < jumpTimes.size(); ++i) {
        // Jumps fall on whole frames, so a gap may miss the range of 0.4 to 0.8 s slightly.
        EXPECT_GE(jumpTimes[i] - jumpTimes[i - 1], 0.4 - 0.02);
        EXPECT_LE(jumpTimes[i] - jumpTimes[i - 1], 0.8 + 0.02);
    }
}

} // namespace
} // namespace Testing
