/*
 * Checks the stored ability charges: the first-launch grant, spending, the limits of the count and
 * the rewards from ads. Each test starts its own GameTestApp, then changes counts through Data and
 * reads them back. ChangeLog listens to OnAbilityUsesChanged from where it is created, so charges
 * set up before it do not show in its list. Preferences carry both the counts and the flags that
 * say a grant was already made.
 */
#include "content/PersistentRoot.h"
#include "engine/core/Preferences.h"
#include "game/abilities/Data.h"
#include "game/shell/GameManager.h"
#include "sdk/Services.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

#include <fstream>
#include <limits>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Vantro::Abilities::AbilityType;

/// Notes every change of a count.
class ChangeLog {
public:
    // The callback keeps this object's address, so a log has to stay where it was created.
    ChangeLog()
        : _subscription(Data::OnAbilityUsesChanged.Subscribe(
              [this](AbilityType type, int count) { changes.emplace_back(type, count); })) {}

    std::vector<std::pair<AbilityType, int>> changes;

private:
    // Declared after the list it fills, so it is destroyed first and no late event writes to a
    // dead list.
    Subscription _subscription;
};

TEST(Data, TheFirstLaunchGrantsOneDecoyAndOneRevealOnceAndSavesAtOnce) {
    GameTestApp app;
    ChangeLog log;
    Content::BuildSceneData();
    Content::BuildSceneData();

    EXPECT_THAT(log.changes, ElementsAre(std::pair{AbilityType::Decoy, 1}, std::pair{AbilityType::Reveal, 1}))
        << "a second store in the same run grants nothing";
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Invisibility), 0);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Sphere), 0);
    EXPECT_EQ(Preferences::Get().GetInt("Ability_FirstLaunch_Decoy"), 1);
    EXPECT_EQ(Preferences::Get().GetInt("Ability_FirstLaunch_Reveal"), 1);

    // The file is read while the app still runs. A missing key reads as 0 and fails the check
    // instead of throwing.
    const auto onDisk = nlohmann::json::parse(std::ifstream{app.App().DataFolder() / "preferences.json"});
    EXPECT_EQ(onDisk.value("AbilityUses_Decoy", 0), 1) << "saved without waiting for the app to quit";
}

TEST(Data, ALaterLaunchDoesNotGrantAgainEvenWhenTheChargesWereSpent) {
    GameTestApp app;
    Preferences& preferences = Preferences::Get();
    // The flags without any charges are the state of a player who has used up the gift. The flag
    // decides about the grant, not the count.
    preferences.SetInt("Ability_FirstLaunch_Decoy", 1);
    preferences.SetInt("Ability_FirstLaunch_Reveal", 1);
    ChangeLog log;

    Data::InitializeAbilities();

    EXPECT_THAT(log.changes, IsEmpty());
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 0);
}

TEST(Data, AUseTakesOneChargeAndIsReportedButNothingHappensWithoutOne) {
    GameTestApp app;
    Sdk::GameAnalyticsSdk().Initialize();
    // Added before the log exists, so the log holds only what the uses do.
    Data::AddAbilityUses(AbilityType::Sphere, 1);
    ChangeLog log;

    EXPECT_TRUE(Data::ConsumeAbilityUse(AbilityType::Sphere));
    EXPECT_FALSE(Data::ConsumeAbilityUse(AbilityType::Sphere));
    EXPECT_FALSE(Data::ConsumeAbilityUse(AbilityType::Decoy));

    // Three tries give one change and one analytics event: a use without a charge returns false
    // and reports nothing.
    EXPECT_THAT(log.changes, ElementsAre(std::pair{AbilityType::Sphere, 0}));
    EXPECT_THAT(app.DesignEvents(), ElementsAre("Ability:Used:Sphere"));
}

TEST(Data, ACountStopsAtTheLimitsOfAnIntInsteadOfWrapping) {
    GameTestApp app;
    // One below the limit, so adding 5 has to stop at the maximum. Plain int addition would
    // overflow, which is undefined behaviour in C++.
    Data::AddAbilityUses(AbilityType::Decoy, std::numeric_limits<int>::max() - 1);
    Data::AddAbilityUses(AbilityType::Decoy, 5);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), std::numeric_limits<int>::max());
    Data::AddAbilityUses(AbilityType::Decoy, 1);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), std::numeric_limits<int>::max());

    // Counts may go below zero, and the lower limit holds in the same way.
    Data::AddAbilityUses(AbilityType::Reveal, std::numeric_limits<int>::min());
    Data::AddAbilityUses(AbilityType::Reveal, -1);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Reveal), std::numeric_limits<int>::min());
}

TEST(Data, RewardsInTheirBandsGrantAChargeAndAUseAtOnceRequestsTheAbility) {
    GameTestApp app;
    Content::BuildPersistentRoot();
    std::vector<AbilityType> requested;
    const Subscription subscription =
        Bus()->OnAbilityRequested.Subscribe([&](AbilityType type) { requested.push_back(type); });
    ChangeLog log;

    // The ability is what is left after taking off the band's base: 199 is type 99 in the band
    // from 100, which only grants. 204 lies in the band from 200, which grants and also requests
    // the ability. 100 and 200 leave 0 and do nothing, like 300, -101 and 0, which lie outside
    // both bands.
    for (const int rewardID : {103, 204, 100, 200, 300, 199, -101, 0})
        Data::OnRewardedAdCompleted(rewardID);

    EXPECT_THAT(log.changes, ElementsAre(std::pair{AbilityType::Invisibility, 1}, std::pair{AbilityType::Sphere, 1},
                                         std::pair{AbilityType(99), 1}));
    EXPECT_THAT(requested, ElementsAre(AbilityType::Sphere));
    // A type without a name of its own uses its number in the preference key.
    EXPECT_EQ(Data::UsesKey(AbilityType(99)), "AbilityUses_99");
}

} // namespace
} // namespace Testing
