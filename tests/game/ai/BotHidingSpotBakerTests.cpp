/*
 * Checks how the baker hands out hiding spots: each free one before any repeat, with a pose the
 * spot permits and the spot's own rotation. The tests bypass baking by writing the spot list
 * directly and then call TryGetSpot repeatedly. The baker remembers which spots are taken between
 * calls, so the order and number of calls decide the result.
 */
#include "game/ai/BotHidingSpotBaker.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <array>
#include <map>

namespace Testing {
namespace {

using Vantro::AI::BotHidingSpotBaker;
using Vantro::AI::HidingSpot;

// Order matters: Pose1 comes first and is therefore the fallback when a spot forbids everything.
constexpr std::array<std::string_view, 5> AllPoses{"Pose1", "Pose2", "Pose3", "Pose4", "Pose5"};

class HidingSpotReservation : public testing::Test {
protected:
    // Every call makes a new scene object, so bakers with separate reservations can exist side by
    // side in one test.
    BotHidingSpotBaker& MakeBaker(std::vector<HidingSpot> spots) {
        BotHidingSpotBaker& baker = SceneObject::Create("Spots").Add<BotHidingSpotBaker>();
        baker._bakedSpots = std::move(spots);
        return baker;
    }

    TestApp app;
};

TEST_F(HidingSpotReservation, HandsOutEveryFreeSpotOnceBeforeReusingAny) {
    BotHidingSpotBaker& baker =
        MakeBaker({{{1, 0, 0}, {}, std::nullopt}, {{2, 0, 0}, {}, std::nullopt}, {{3, 0, 0}, {}, std::nullopt}});
    // The x coordinate identifies a spot. A set drops repeats, so three values after three calls
    // mean no spot was given twice.
    std::set<float> firstThree;
    for (int i = 0; i < 3; ++i)
        firstThree.insert(baker.TryGetSpot(AllPoses, {})->position.x);
    EXPECT_EQ(firstThree, (std::set<float>{1, 2, 3}));
    for (int i = 0; i < 2; ++i) {
        const auto again = baker.TryGetSpot(AllPoses, {});
        ASSERT_TRUE(again.has_value()) << "a full level still places the bot";
        EXPECT_TRUE(firstThree.contains(again->position.x));
    }
    // Reusing a spot adds no further entry to the used ones.
    EXPECT_EQ(baker.UsedIndices().size(), 3U);
}

TEST_F(HidingSpotReservation, DrawsOnlyAllowedPosesAndFallsBackToTheFirst) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> forbidden;
        std::set<std::string> expected;
    };
    const std::vector<Case> cases{
        {"a fresh spot", HidingSpot{}.forbiddenPoses, {"Pose1"}},
        {"no list", std::nullopt, {"Pose1", "Pose2", "Pose3", "Pose4", "Pose5"}},
        {"every pose forbidden", std::vector<std::string>(AllPoses.begin(), AllPoses.end()), {"Pose1"}},
        {"two forbidden", std::vector<std::string>{"Pose1", "Pose4"}, {"Pose2", "Pose3", "Pose5"}},
    };
    for (const Case& test : cases) {
        BotHidingSpotBaker& baker = MakeBaker({{{}, {}, test.forbidden}});
        // All 200 draws come from a single spot, which works because a taken spot is handed out
        // again once none is free. The set must match exactly, so a missing pose fails just as a
        // forbidden one does.
        std::set<std::string> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.insert(baker.TryGetSpot(AllPoses, {})->pose);
        EXPECT_EQ(drawn, test.expected) << test.what;
    }
}

TEST_F(HidingSpotReservation, GivesTheSpotsOwnRotationAndNothingWithoutSpots) {
    BotHidingSpotBaker& empty = MakeBaker({});
    EXPECT_FALSE(empty.TryGetSpot(AllPoses, {}).has_value());

    BotHidingSpotBaker& baker = MakeBaker({{{4, 1, 2}, {0, 90, 0}, std::nullopt}});
    // An empty pose list still yields a spot; only an empty spot list yields nothing.
    const auto spot = baker.TryGetSpot({}, {});
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->position, (Vec3{4, 1, 2}));
    EXPECT_EQ(spot->pose, "") << "no poses asked about";
    // Compares the direction and not the quaternion, since a quaternion and its negative describe
    // the same rotation. A yaw of 90 degrees points along +X.
    const Vec3 facing = spot->rotation * Axis::Forward;
    EXPECT_NEAR(facing.x, 1, 1e-5F);
    EXPECT_NEAR(facing.z, 0, 1e-5F);
}

} // namespace
} // namespace Testing
