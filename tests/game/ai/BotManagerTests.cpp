/*
 * Checks how the bot manager fills the lobby, turns a caught hider into a hunter and sends hunters
 * into the level. Each test builds a world from a list of spawn points, runs a frame and raises a
 * game state, which is what makes the manager act. Effects are read from the list of active bots
 * and from events on the bus. Subscriptions and recorders are created before the action they
 * observe, or its events would be missed.
 */
#include "engine/render/Renderer.h"
#include "game/ai/states/BotSeekState.h"
#include "game/ui/PlayerNickname.h"
#include "support/engine/Matchers.h"
#include "support/game/BotWorld.h"
#include "support/game/BusRecorder.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using Vantro::GameState;
using Vantro::PlayerRole;

// Points stand 2 m apart along x, so half of a bot's x coordinate gives back the index of its
// point.
std::vector<Placement> PointsAlongX(int count) {
    std::vector<Placement> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.push_back({{float(2 * i), 0, 0}, {}});
    return points;
}

TEST(BotManager, TheLobbyFillsUpWithAFewBotsAtOnceAndTheRestSoonAfterEachSpawnPointUsedOnceFirst) {
    GameTestApp app;
    BotWorld world(PointsAlongX(4));
    // Six bots for four points.
    world.Level().GameSettings = std::make_shared<const Vantro::GameSettings>([] {
        Vantro::GameSettings six;
        // Seven players are the human and six bots. With a lobby time of 10 s, 0.8 of it is 8 s,
        // and the test looks at 8.1 s.
        six.TotalPlayers = 7;
        six.LobbyTime = 10;
        return six;
    }());
    std::vector<bool> connected;
    const Subscription noted = world.Bus().OnPlayerConnected.Subscribe([&](bool isBot) { connected.push_back(isBot); });
    app.Step();

    world.Raise(GameState::Lobby);
    // Read right after the state is raised and before any frame, so it counts only the bots that
    // came at once. The check on late joiners relies on this number.
    const std::size_t atOnce = world.Bots().ActiveBots().size();
    EXPECT_GE(atOnce, 3U);
    EXPECT_LE(atOnce, 6U);
    app.Advance(8.1F);
    ASSERT_EQ(world.Bots().ActiveBots().size(), 6U) << "all within 0.8 of the lobby time";
    EXPECT_THAT(connected, ElementsAre(false, true, true, true, true, true, true)) << "the human, then each bot";

    std::vector<int> uses(4, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        const SceneObject& bot = *world.Bots().ActiveBots()[i];
        // Rounding absorbs small shifts: a bot at x 3.9 gives 1.95 and still counts for point 2.
        const int point = int(std::lround(bot.Position().x / 2));
        ASSERT_GE(point, 0);
        ASSERT_LT(point, 4);
        ++uses[std::size_t(point)];
        // After four bots every point must have been used exactly once. The last two may share a
        // point with anyone, so their choice is not checked.
        if (i == 3) {
            EXPECT_THAT(uses, Each(1)) << "the first four take one point each";
        }
        // The list is in order of arrival, so each bot from index atOnce onward must carry the
        // late joiner mark.
        EXPECT_EQ(BotWorld::Brain(bot).IsLateJoiner, i >= atOnce);
    }
}

TEST(BotManager, AMissingSpawnPointFallsThroughToTheDome) {
    GameTestApp app;
    BotWorld world(PointsAlongX(2));
    // Both points are destroyed but stay in the list as dead entries, and the frame below runs
    // before the lobby opens. Two bots are still expected, both at the dome.
    world.Level().HiderSpawnPoints.front()->Destroy();
    world.Level().HiderSpawnPoints.back()->Destroy();
    world.Level().DomeSpawnPoint = SceneObject::Create("Dome");
    world.Level().DomeSpawnPoint->SetPosition({7, 0, 7});
    app.Step();
    world.Raise(GameState::Lobby);
    ASSERT_EQ(world.Bots().ActiveBots().size(), 2U);
    for (const SceneObject* bot : world.Bots().ActiveBots())
        EXPECT_THAT(bot->Position(), IsNear(Vec3{7, 0, 7}, 1e-4F));
}

TEST(BotManager, AloneTheHumanIsStillAnnounced) {
    GameTestApp alone;
    // Without spawn points there are no bots, so the single event must be the human's, reported as
    // not a bot.
    BotWorld empty({});
    std::vector<bool> connected;
    const Subscription noted = empty.Bus().OnPlayerConnected.Subscribe([&](bool isBot) { connected.push_back(isBot); });
    alone.Step();
    empty.Raise(GameState::Lobby);
    EXPECT_THAT(connected, ElementsAre(false));
    EXPECT_TRUE(empty.Bots().ActiveBots().empty());
}

TEST(BotManager, ACaughtBotVanishesAtOnceAndReturnsFourSecondsLaterAsASeekingHunterOfTheSameName) {
    GameTestApp app;
    BotWorld world({{{0, 0, 0}, {}}});
    world.Level().HunterLevelSpawnPoints.emplace_back(SceneObject::Create("Entry"));
    world.Level().HunterLevelSpawnPoints.back()->SetPosition({10, 0, 10});
    app.Step();
    world.Raise(GameState::Lobby);
    app.Step();
    SceneObject& bot = *world.Bots().ActiveBots().front();
    // Copied as a string because the bot that carries it is destroyed before the name is compared
    // again.
    const std::string name = BotWorld::Brain(bot).Nickname->CurrentNickname();
    ASSERT_FALSE(name.empty());
    BusRecorder bus;

    EXPECT_TRUE(world.Bots().CatchHiderBot(&bot));
    EXPECT_FALSE(world.Bots().CatchHiderBot(&bot)) << "once is enough";
    EXPECT_THAT(bus.caught, ElementsAre(std::pair{name, false}));
    // Inactive children are included, so a renderer on a hidden part cannot stay enabled
    // unnoticed.
    for (const Renderer* renderer : bot.GetAllInChildren<Renderer>(Inactive::Include))
        EXPECT_FALSE(renderer->IsEnabled());
    EXPECT_EQ(world.Bots().ActiveBots().size(), 1U) << "listed, caught, until it is removed";

    // The handle can be tested after the object has been destroyed, while the plain reference must
    // not be touched from then on.
    const Handle<SceneObject> caught = bot;
    // By 3.05 s the caught bot must be gone with nothing in its place. Another second brings the
    // total to 4.05 s, just past the moment at which the hunter returns.
    app.Advance(3.05F);
    EXPECT_FALSE(caught);
    EXPECT_TRUE(world.Bots().ActiveBots().empty());
    app.Advance(1);
    ASSERT_EQ(world.Bots().ActiveBots().size(), 1U);
    const SceneObject& hunter = *world.Bots().ActiveBots().front();
    EXPECT_EQ(BotWorld::Brain(hunter).InitialRole, PlayerRole::Hunter);
    EXPECT_EQ(BotWorld::Brain(hunter).Nickname->CurrentNickname(), name);
    EXPECT_TRUE(dynamic_cast<Vantro::AI::States::BotSeekState*>(BotWorld::Brain(hunter).CurrentState()));
    // The new hunter is already seeking and may have taken its first steps, hence the wider
    // tolerance of 0.1 m.
    EXPECT_THAT(hunter.Position(), IsNear(Vec3{10, 0, 10}, 0.1F));
}

TEST(BotManager, AnythingButAListedUncaughtHiderBotIsNotCaught) {
    GameTestApp app;
    BotWorld world({{{0, 0, 0}, {}}, {{4, 0, 0}, {}}});
    app.Step();
    world.Raise(GameState::Lobby);
    // The hunter is a listed bot with the wrong role, and the stranger is not a listed bot at all.
    // Each must be refused for its own reason, as must a null pointer.
    SceneObject& hunter = world.MakeHunter({4, 0, 0}, Axis::Forward);
    SceneObject& stranger = SceneObject::Create("Human");
    EXPECT_FALSE(world.Bots().CatchHiderBot(nullptr));
    EXPECT_FALSE(world.Bots().CatchHiderBot(&stranger));
    EXPECT_FALSE(world.Bots().CatchHiderBot(&hunter));
}

TEST(BotManager, TheSearchSendsEachHunterBotToItsEntryInTurn) {
    GameTestApp app;
    BotWorld world({{{0, 0, 0}, {}}, {{2, 0, 0}, {}}, {{4, 0, 0}, {}}});
    // Two entries serve three hunters: the first goes to x 20, the second to x -20, and the third
    // starts over at x 20.
    for (const float x : {20.0F, -20.0F}) {
        world.Level().HunterLevelSpawnPoints.emplace_back(SceneObject::Create("Entry"));
        world.Level().HunterLevelSpawnPoints.back()->SetPosition({x, 0, 10});
    }
    app.Step();
    world.Raise(GameState::Lobby);
    SceneObject& first = world.MakeHunter({0, 0, 0}, Axis::Forward);
    SceneObject& second = world.MakeHunter({2, 0, 0}, Axis::Forward);
    SceneObject& third = world.MakeHunter({4, 0, 0}, Axis::Forward);
    app.Step();

    // No frame runs after this, so the positions and states checked below must be set while the
    // state change is being handled.
    world.Raise(GameState::Seeking);
    EXPECT_THAT(first.Position(), IsNear(Vec3{20, 0, 10}, 1e-4F));
    EXPECT_THAT(second.Position(), IsNear(Vec3{-20, 0, 10}, 1e-4F));
    EXPECT_THAT(third.Position(), IsNear(Vec3{20, 0, 10}, 1e-4F)) << "the entries are reused in turn";
    for (const SceneObject* hunter : {&first, &second, &third})
        EXPECT_TRUE(dynamic_cast<Vantro::AI::States::BotSeekState*>(BotWorld::Brain(*hunter).CurrentState()));
}

} // namespace
} // namespace Testing
