/*
 * Drives the ad manager with scripted ads and follows a reward from the shown ad to the charge it
 * grants and the events it reports. A test fills the ad slots, shows an ad, fires its reward and
 * closed callbacks in a chosen order, and lets queued callbacks through with Deliver or by
 * advancing frames. An ad closed without its reward gets about half a second of grace before it is
 * reported as closed early. The interstitial tests follow the timed countdown and the game pause
 * it holds, which must stay separate from pauses held by others.
 */
#include "content/PersistentRoot.h"
#include "engine/render/Graphics.h"
#include "game/abilities/Data.h"
#include "game/ads/AdManager.h"
#include "game/network/InternetConnectionValidator.h"
#include "support/game/AdsFixture.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Sdk::FullScreenFormat;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Vantro::Abilities::AbilityType;

using AdManagerTest = AdsFixture;

TEST(AdManagerPlacements, EachRewardIdNamesItsPlacement) {
    // Ids from the 100s add a charge and those from the 200s use an ability, with the last two
    // digits choosing the ability. So 102 is ability 2, Reveal, while 150 has no ability of that
    // number and keeps the bare 50. Ids outside both ranges, such as 7 and 300, fall back to the
    // whole number.
    const std::pair<int, const char*> cases[] = {
        {102, "AddCharge_Reveal"}, {104, "AddCharge_Sphere"}, {201, "UseAbility_Decoy"}, {100, "AddCharge_None"},
        {150, "AddCharge_50"},     {299, "UseAbility_99"},    {7, "reward_id_7"},        {300, "reward_id_300"},
    };
    for (const auto& [id, placement] : cases)
        EXPECT_EQ(AdManager::PlacementFor(id), placement) << id;
}

TEST_F(AdManagerTest, AnEarnedRewardAddsOneChargeOfItsAbilityAndIsReported) {
    FillBoth();
    // Compared as a difference, because the stored number of uses need not start at zero.
    const int before = Data::GetAbilityUses(AbilityType::Reveal);
    std::vector<int> completed;
    Subscription listener = Manager().OnRewardedAdCompletedEvent.Subscribe([&](int id) { completed.push_back(id); });

    Manager().ShowRewardedAd(102);
    rewarded->reward();
    Deliver();
    rewarded->callbacks.closed();
    // Longer than the grace after closing, so a wrong closed-early report would have appeared by
    // now.
    app.Advance(1);

    EXPECT_THAT(completed, ElementsAre(102));
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Reveal), before + 1);
    EXPECT_THAT(AdEvents(), testing::IsSupersetOf({"request:rewarded_video:AddCharge_Reveal",
                                                   "show:rewarded_video:AddCharge_Reveal",
                                                   "reward_received:rewarded_video:AddCharge_Reveal"}));
    EXPECT_THAT(AdEvents(), Not(Contains("failed_show:rewarded_video:AddCharge_Reveal_closed_early")));
    // -1 means that no rewarded ad is pending.
    EXPECT_EQ(Manager().currentRewardID, -1);
}

TEST_F(AdManagerTest, AnAdClosedBeforeItsRewardGrantsNothingAndIsReportedHalfASecondLater) {
    FillBoth();
    const int before = Data::GetAbilityUses(AbilityType::Sphere);
    Manager().ShowRewardedAd(104);
    rewarded->callbacks.closed();
    Deliver();
    // Still inside the half second of grace: the report must be absent here and present after
    // another 0.4 s, about 0.7 s after the close.
    app.Advance(0.3F);
    EXPECT_THAT(AdEvents(), Not(Contains("failed_show:rewarded_video:AddCharge_Sphere_closed_early")));
    app.Advance(0.4F);
    EXPECT_THAT(AdEvents(), Contains("failed_show:rewarded_video:AddCharge_Sphere_closed_early"));
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Sphere), before);
    EXPECT_EQ(Manager().currentRewardID, -1);
}

TEST_F(AdManagerTest, ARewardForAnAdThatIsNotPendingIsIgnored) {
    FillBoth();
    std::vector<int> completed;
    Subscription listener = Manager().OnRewardedAdCompletedEvent.Subscribe([&](int id) { completed.push_back(id); });
    // Raised on the service directly with no ad shown, so there is no id it could be credited to.
    Service().OnUserEarnedReward.Raise();
    EXPECT_THAT(completed, IsEmpty());
    EXPECT_THAT(AdEvents(), IsEmpty());
}

// A second ad begun within the first one's grace, and the first one's reward coming late and out of order, each
// still go to the id their ad was shown for, once.
TEST_F(AdManagerTest, RewardsThatCrossEachOtherGoToTheIdsTheirAdsWereShownFor) {
    FillBoth();
    std::vector<int> completed;
    Subscription listener = Manager().OnRewardedAdCompletedEvent.Subscribe([&](int id) { completed.push_back(id); });
    // Keeps hold of the first ad, so its reward can still be fired after a second one has been
    // filled and shown.
    const std::shared_ptr<ScriptedAd> first = rewarded;
    Manager().ShowRewardedAd(101);
    // Closed without a reward so far, which starts the grace for id 101. The second ad is shown
    // before that grace runs out.
    first->callbacks.closed();
    Deliver();
    const std::shared_ptr<ScriptedAd> second = ads->Fill(FullScreenFormat::Rewarded);
    Deliver();
    Manager().ShowRewardedAd(103);
    // The field now names the second ad. A late reward credited by this field alone would give the
    // first ad's reward to 103.
    EXPECT_EQ(Manager().currentRewardID, 103);

    first->reward();
    Deliver();
    // Outlasts the first ad's grace. Its reward came in time, so no closed-early report may
    // follow, and the second ad's entry must survive.
    app.Advance(0.6F);
    second->reward();
    second->callbacks.closed();
    app.Advance(1);

    EXPECT_THAT(completed, ElementsAre(101, 103));
    EXPECT_THAT(AdEvents(), Not(Contains(testing::HasSubstr("closed_early"))));
}

TEST_F(AdManagerTest, ARewardHeldBackInTheBackgroundIsNotJudgedClosedEarly) {
    FillBoth();
    std::vector<int> completed;
    Subscription listener = Manager().OnRewardedAdCompletedEvent.Subscribe([&](int id) { completed.push_back(id); });
    Manager().ShowRewardedAd(102);
    Graphics::Get().SetInBackground(true);
    rewarded->reward();
    rewarded->callbacks.closed();
    // Four times the grace passes in the background. Neither the reward nor the close may take
    // effect, or the ad would be judged before its reward was seen.
    app.Advance(2);
    EXPECT_THAT(completed, IsEmpty());
    Graphics::Get().SetInBackground(false);
    // Back in the foreground both callbacks get through, and the reward has to count although the
    // ad was closed long ago.
    app.Advance(1);
    EXPECT_THAT(completed, ElementsAre(102));
    EXPECT_THAT(AdEvents(), Not(Contains(testing::HasSubstr("closed_early"))));
}

TEST_F(AdManagerTest, TheAutoInterstitialCountsDownPausedAndIsAnnouncedOnlyWhenItShows) {
    FillBoth();
    Manager().TryStartAutoInterstitial();
    Manager().TryStartAutoInterstitial();
    EXPECT_NEAR(Manager().interstitialCooldown, Time::Now() + 60, 0.01) << "one routine, from the first start";

    // The wait is 60 s, and the extra second is slack for the frame in which it ends.
    ASSERT_TRUE(app.AdvanceUntil([&] { return Manager().IsCountingDown(); }, 61));
    EXPECT_TRUE(Time::IsPaused());
    EXPECT_TRUE(Manager().interstitialUIPanel->IsActiveSelf());
    app.Step(2);
    EXPECT_EQ(Manager().textAdBreak->text, "Ad in: 3");
    // The ad goes before the countdown ends: nothing can be shown, so nothing is announced.
    interstitial->canShow = false;
    // The countdown runs out although the game is paused. Its pause and panel have to go on this
    // path too, where no ad follows.
    ASSERT_TRUE(app.AdvanceUntil([&] { return !Manager().IsCountingDown(); }, 4));
    EXPECT_FALSE(Time::IsPaused());
    EXPECT_FALSE(Manager().interstitialUIPanel->IsActiveSelf());
    EXPECT_THAT(AdEvents(), Not(Contains("show:interstitial:auto_interstitial")));

    interstitial->canShow = true;
    // Five seconds are enough for the next countdown to begin, so a failed show is tried again
    // soon and not after another full minute.
    ASSERT_TRUE(app.AdvanceUntil([&] { return Manager().IsCountingDown(); }, 5));
    ASSERT_TRUE(app.AdvanceUntil([&] { return interstitial->shows == 1; }, 4));
    EXPECT_THAT(AdEvents(), Contains("show:interstitial:auto_interstitial"));
}

TEST_F(AdManagerTest, TheCountdownAndTheOfflinePanelEachHoldTheirOwnPause) {
    FillBoth();
    SceneObject& panel = SceneObject::CreateInactive("Offline");
    SceneObject& check = SceneObject::CreateInactive("Check");
    // The check stays inactive until its panel, addresses and the offline service are in place,
    // because switching it on is what starts it.
    auto& validator = check.Add<InternetConnectionValidator>();
    validator.noInternetPanel = panel;
    validator.testUrls = {"local://unused"};
    // Starts from the services in use and replaces connectivity alone, so the scripted ads keep
    // working.
    Sdk::Services services = Sdk::Services::Current();
    // Reports the network as unreachable and hands out neither probes nor addresses, so the
    // outcome doesn't depend on the machine's own connection.
    struct Offline final : Sdk::Connectivity {
        Sdk::Reachability Reach() const override { return Sdk::Reachability::NotReachable; }
        std::unique_ptr<Sdk::Probe> Head(const std::string&, int) override { return nullptr; }
        std::vector<std::string> ProbeAddresses() const override { return {}; }
    };
    services.connectivity = std::make_shared<Offline>();
    Sdk::Services::Install(services);

    Manager().TryStartAutoInterstitial();
    ASSERT_TRUE(app.AdvanceUntil([&] { return Manager().IsCountingDown(); }, 61));
    // The offline panel comes up during the countdown, so two pauses overlap. A single shared flag
    // would be cleared by whichever ended first.
    check.SetActive(true);
    app.Step(2);
    ASSERT_TRUE(panel.IsActiveSelf());
    ASSERT_TRUE(app.AdvanceUntil([&] { return !Manager().IsCountingDown(); }, 4));
    EXPECT_TRUE(Time::IsPaused()) << "the end of the countdown leaves the offline panel's pause alone";

    // A scene change takes the check and its panel away, and its pause with them.
    check.Destroy();
    app.Step(2);
    EXPECT_FALSE(Time::IsPaused());
}

TEST_F(AdManagerTest, ARewardThatArrivesAcrossASceneReloadIsGrantedByTheNextScenesStore) {
    FillBoth();
    Scene::Get().SetSceneList({{"Level", [] { Content::BuildSceneData(); }}});
    const int before = Data::GetAbilityUses(AbilityType::Decoy);
    Manager().ShowRewardedAd(101);
    // The reward is raised after the load is asked for and before another frame runs, so it has to
    // outlive the change of scene. The count of uses is read through Data on both sides of it.
    Scene::Get().Load(0);
    rewarded->reward();
    app.Step();
    app.Step();
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), before + 1);
}

} // namespace
} // namespace Testing
