#include "content/levels/Playroom.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/match/HunterRoleTrigger.h"
#include "support/game/BotWorld.h"
#include "support/game/BusRecorder.h"
#include "support/game/GameTestApp.h"
#include "support/game/MatchScene.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;

/// The camouflage of a hider that painted itself well, and of one that did not paint at all.
constexpr float WellPainted = 0.92F;
constexpr float Unpainted = 0;

/// What one Playroom match with a hunter bot showed.
struct MatchRecord {
    bool ended = false;
    /// Per hider bot: its camouflage, and whether it was still hiding at the end.
    std::vector<std::pair<float, bool>> hiders;
    /// Which quarters of the play area a hunter bot stood in.
    std::array<bool, 4> quarters{};
    bool leftTheLevel = false;
    /// A hunter bot walked less than a metre in ten seconds of searching.
    bool stuck = false;
    std::uint64_t hash = 1469598103934665603ULL;

    void Mix(std::uint64_t value) { hash = (hash ^ value) * 1099511628211ULL; }
    void Mix(Vec3 position) {
        for (int axis = 0; axis < 3; ++axis)
            Mix(std::uint64_t(std::llround(position[axis] * 1000)));
    }
};

/// One match in the Playroom's scenery on short clocks: the human waits on the platform as a second hunter who never
/// shoots, so one hunter bot searches for three hider bots that keep still on the level's hiding spots, alternately
/// well painted and unpainted.
MatchRecord PlayMatch(std::uint64_t seed) {
    GameTestApp app({.seed = seed});
    Vantro::GameSettings settings = QuickSettings();
    settings.TotalPlayers = 5;
    settings.HunterCount = 2;
    settings.LobbyTime = 2;
    settings.HidingTime = 2;
    settings.HunterDomeWaitTime = 2;
    settings.SearchTimeWhenPlayerIsHunter = 90;
    Content::LevelLayout layout;
    const auto match = LoadMatchScene(app, settings, [&] { return layout = Content::BuildPlayroomScenery(); });
    BusRecorder bus;
    MatchRecord record;
    const auto phase = [&] { return match->loop ? match->loop->CurrentState() : GameState::None; };

    if (!app.AdvanceUntil([&] { return phase() == GameState::Lobby; }, 1))
        return record;
    match->roles->hiderPlayer->SetPosition(match->context->HunterTrigger->Object().Position());
    // The hiders' own hiding and painting is not what is measured here: they are placed and painted below. Without a
    // loading window the roles are drawn and the hiding begins in the same frame.
    if (!app.AdvanceUntil([&] { return phase() == GameState::Hiding; }, 5))
        return record;
    for (SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots())
        if (bot && BotWorld::Brain(*bot).InitialRole == PlayerRole::Hider)
            HoldStill(*bot, 1);
    if (!app.AdvanceUntil([&] { return phase() == GameState::Seeking; }, 10))
        return record;

    const std::span<const Vantro::AI::HidingSpot> spots = match->context->HidingSpotBaker->BakedSpots();
    std::vector<Handle<SceneObject>> hiders;
    std::vector<Handle<SceneObject>> hunters;
    for (SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots())
        (BotWorld::Brain(*bot).InitialRole == PlayerRole::Hider ? hiders : hunters).emplace_back(bot);
    for (std::size_t i = 0; i < hiders.size(); ++i) {
        const float camouflage = i % 2 == 0 ? WellPainted : Unpainted;
        hiders[i]->SetPosition(spots[Random().Index(spots.size())].position);
        HoldStill(*hiders[i], camouflage);
        record.hiders.emplace_back(camouflage, false);
    }

    const Bounds& zone = layout.gameZone;
    std::vector<Vec3> lastSecond;
    lastSecond.reserve(hunters.size());
    std::vector<float> walked(hunters.size(), 0.0F);
    for (const SceneObject* hunter : hunters)
        lastSecond.push_back(hunter->Position());
    for (int second = 1; phase() == GameState::Seeking && second <= 100; ++second) {
        app.Advance(1);
        for (std::size_t i = 0; i < hunters.size(); ++i) {
            const SceneObject* hunter = hunters[i];
            if (!hunter)
                continue;
            const Vec3 at = hunter->Position();
            record.Mix(at);
            record.leftTheLevel = record.leftTheLevel || !Bounds{zone.min - Vec3{0, 1, 0}, zone.max}.Contains(at);
            const Vec3 centre = zone.Center();
            record.quarters[(at.x > centre.x ? 1 : 0) + (at.z > centre.z ? 2 : 0)] = true;
            walked[i] += glm::distance(at, std::exchange(lastSecond[i], at));
            if (second % 10 == 0 && phase() == GameState::Seeking)
                record.stuck = record.stuck || std::exchange(walked[i], 0.0F) < 1;
        }
    }
    record.ended = app.AdvanceUntil([&] { return phase() == GameState::GameOver; }, 5);
    for (std::size_t i = 0; i < hiders.size(); ++i)
        record.hiders[i].second = hiders[i] && !BotWorld::Brain(*hiders[i]).IsCaught;
    for (const auto& [name, isHuman] : bus.caught)
        record.Mix(std::hash<std::string>{}(name));
    for (const GameState state : bus.states)
        record.Mix(std::uint64_t(state));
    return record;
}

TEST(HuntingMatch, TheSameSeedPlaysTheSameMatch) {
    const MatchRecord first = PlayMatch(11);
    const MatchRecord again = PlayMatch(11);
    const MatchRecord other = PlayMatch(12);
    EXPECT_EQ(first.hash, again.hash);
    EXPECT_NE(first.hash, other.hash) << "the seed matters";
}

TEST(HuntingMatch, OverManyMatchesHuntersSearchTheWholeLevelAndAStillWellPaintedHiderSurvivesFarMoreOften) {
    constexpr int Matches = 16;
    std::array<int, 2> survived{};
    std::array<int, 2> hidden{};
    std::array<int, 4> quarterVisits{};
    int fullySearched = 0;
    for (int seed = 1; seed <= Matches; ++seed) {
        const MatchRecord record = PlayMatch(std::uint64_t(seed));
        EXPECT_TRUE(record.ended) << "seed " << seed;
        EXPECT_FALSE(record.leftTheLevel) << "seed " << seed;
        EXPECT_FALSE(record.stuck) << "seed " << seed;
        EXPECT_GE(std::ranges::count(record.quarters, true), 2) << "seed " << seed << ": at least half the level";
        fullySearched += std::ranges::count(record.quarters, true) == 4 ? 1 : 0;
        for (std::size_t quarter = 0; quarter < 4; ++quarter)
            quarterVisits[quarter] += record.quarters[quarter] ? 1 : 0;
        for (const auto& [camouflage, alive] : record.hiders) {
            const std::size_t kind = camouflage == WellPainted ? 0 : 1;
            ++hidden[kind];
            survived[kind] += alive ? 1 : 0;
        }
    }
    EXPECT_THAT(quarterVisits, testing::Each(testing::Gt(Matches / 2))) << "every quarter is searched in most matches";
    const float wellPaintedRate = float(survived[0]) / float(hidden[0]);
    const float unpaintedRate = float(survived[1]) / float(hidden[1]);
    std::cout << "Over " << Matches << " matches of 90 s: a still, well painted hider survived " << wellPaintedRate
              << " of the time (" << hidden[0] << " hiders), an unpainted one " << unpaintedRate << " (" << hidden[1]
              << "); the hunter searched every quarter in " << fullySearched << " matches\n";
    EXPECT_GT(wellPaintedRate, unpaintedRate + 0.3F);
}

} // namespace
} // namespace Testing
