/*
 * Runs one match per level in the parameter list, from loading its scene to game over. The
 * fixture's app drives time, and the test waits for the lobby, sends the human to the hunter
 * trigger, and waits for the search. It then checks where the bots ended up before catching them,
 * since the catches end the match.
 */
#include "content/levels/Gallery.h"
#include "content/levels/Market.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotManager.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;

struct NewLevel {
    std::string name;
    int sceneIndex;
    // A plain function pointer, so the bounds are computed only when a test asks; the test uses
    // the third of them as the zone the bots must be in.
    std::array<Bounds, 3> (*places)();
};

void PrintTo(const NewLevel& level, std::ostream* out) {
    *out << level.name;
}

// Test names may hold only letters and digits here, so a level name with a space would not do.
std::string LevelName(const testing::TestParamInfo<NewLevel>& info) {
    return info.param.name;
}

// None stands for a missing loop, so waiting for a real state carries on until one exists.
GameState State() {
    const GameLoopManager* loop = GameLoopManager::Instance();
    return loop ? loop->CurrentState() : GameState::None;
}

/// A whole match in each of the newer levels, the human hunting: the bots must find their way to the level's own
/// spots, and the match must end when the last of them is caught.
class LevelMatch : public testing::TestWithParam<NewLevel> {
protected:
    void AdvanceTo(GameState state, float timeout) {
        ASSERT_TRUE(app.AdvanceUntil([&] { return State() == state; }, timeout)) << "never reached " << ToString(state);
    }

    GameTestApp app;
};

TEST_P(LevelMatch, HiderBotsHideAtTheLevelsSpotsAndTheLastCatchEndsTheMatch) {
    app.LoadGameScene(GetParam().sceneIndex);
    ASSERT_EQ(Scene::Get().Name(), GetParam().name);
    AdvanceTo(GameState::Lobby, 1);
    PlayerRoleManager& roles = *PlayerRoleManager::Instance();
    const Vantro::GameLevelContext& context = *Vantro::GameLevelContext::Instance();
    roles.hiderPlayer->SetPosition(context.HunterTrigger->Object().Position());

    AdvanceTo(GameState::Seeking, 40);
    ASSERT_EQ(roles.currentRole, PlayerRole::Hunter);
    const Bounds zone = GetParam().places()[2];
    const std::span<const Vantro::AI::HidingSpot> spots = context.HidingSpotBaker->BakedSpots();
    // Handles are copied out first, so the catches below do not walk the manager's own list while
    // changing the match.
    std::vector<Handle<SceneObject>> hiders{Vantro::BotManager::Instance()->ActiveBots().begin(),
                                            Vantro::BotManager::Instance()->ActiveBots().end()};
    ASSERT_EQ(hiders.size(), 4U);
    for (const Handle<SceneObject>& bot : hiders) {
        const Vec3 at = bot->Position();
        EXPECT_TRUE(zone.Contains(at)) << bot->Name() << " at " << at.x << ", " << at.y << ", " << at.z;
        // The distance includes height: a bot 0.6 m aside and 0.9 m above a spot is about 1.08 m
        // off, and fails.
        const bool atSpot = std::ranges::any_of(
            spots, [&](const Vantro::AI::HidingSpot& spot) { return glm::distance(spot.position, at) < 1.0F; });
        EXPECT_TRUE(atSpot) << bot->Name() << " hides nowhere near a spot, at " << at.x << ", " << at.z;
    }
    for (const Handle<SceneObject>& bot : hiders)
        EXPECT_TRUE(Vantro::BotManager::Instance()->CatchHiderBot(bot));
    // No frame is stepped after the last catch, so the state must already have changed when that
    // call returns.
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_TRUE(app.TakeLog(Log::Level::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EachNewLevel, LevelMatch,
                         testing::Values(NewLevel{"Gallery", 2, Content::GalleryPlaces},
                                         NewLevel{"Market", 3, Content::MarketPlaces}),
                         LevelName);

} // namespace
} // namespace Testing
