/*
 * Checks how the ad service loads, shows and replaces ads and reports their money, using scripted
 * ads in place of a real network. A test fills or fails a load request, calls the ad's callbacks
 * by hand, and then calls Deliver() or steps frames so that the service handles them on the main
 * thread. Results are read from the service's events, the analytics records and the attribution
 * recorder. Loads, banners and revenue are kept in lists, so many checks compare a count taken
 * before an action with one taken after it.
 */
#include "content/PersistentRoot.h"
#include "engine/core/MainThread.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "game/tovalin/AdService.h"
#include "support/game/AdsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

namespace Testing {
namespace {

using Sdk::FullScreenFormat;
using testing::ElementsAre;
using testing::IsEmpty;

using AdServiceTest = AdsFixture;

/// Counts what the service raises.
struct Raised {
    // The callbacks capture `this`, so the object must stay where it was made; a copy or a move
    // would leave them writing to the old one.
    explicit Raised(AdService& service) {
        subscriptions.push_back(service.OnInterstitialClosed.Subscribe([this] { ++interstitialClosed; }));
        subscriptions.push_back(service.OnRewardedClosed.Subscribe([this] { ++rewardedClosed; }));
        subscriptions.push_back(service.OnUserEarnedReward.Subscribe([this] { ++rewards; }));
        subscriptions.push_back(
            service.OnAdPaid.Subscribe([this](const AdService::PaidInfo& info) { paid.push_back(info); }));
    }
    int interstitialClosed = 0;
    int rewardedClosed = 0;
    int rewards = 0;
    std::vector<AdService::PaidInfo> paid;
    // Declared last and so destroyed first, before the fields that the callbacks write to.
    std::vector<Subscription> subscriptions;
};

TEST_F(AdServiceTest, FailedLoadsRetryAfterDoublingDelaysAndASuccessStartsThemAgain) {
    std::vector<double> gaps;
    for (int failure = 0; failure < 4; ++failure) {
        const double failedAt = Time::Now();
        ads->Fail(FullScreenFormat::Interstitial, Sdk::AdErrorInfo::NoFill);
        // Counted after the failure is reported, so that the next load to appear is the retry.
        const std::size_t before = ads->LoadsOf(FullScreenFormat::Interstitial).size();
        ASSERT_TRUE(app.AdvanceUntil([&] { return ads->LoadsOf(FullScreenFormat::Interstitial).size() > before; }, 20));
        // Rounding removes the part of a frame by which a retry is noticed late, so 2.02 counts as
        // 2.
        gaps.push_back(std::round(ads->LoadsOf(FullScreenFormat::Interstitial).back()->time - failedAt));
    }
    EXPECT_THAT(gaps, ElementsAre(2, 4, 8, 16));
    // Nine doublings would go far beyond 64, so this shows the upper limit.
    EXPECT_EQ(AdService::RetryDelay(9), 64) << "the delay stops growing";

    ads->Fill(FullScreenFormat::Interstitial);
    Deliver();
    // With the counter back at 0, the next failure starts again from the shortest delay.
    EXPECT_EQ(Service().retryInterstitial, 0);
    EXPECT_THAT(AdEvents(), testing::Contains("failed_show:interstitial:default"));
}

TEST_F(AdServiceTest, AClosedInterstitialBlocksTheNextUntilItsCooldownHasPassedInRealTime) {
    FillBoth();
    ASSERT_TRUE(Service().CanShowInterstitial());
    Service().ShowInterstitial();
    EXPECT_EQ(interstitial->shows, 1);
    // The cooldown runs from the closing of the ad, not from its showing, so the time is taken
    // right after this is delivered.
    interstitial->callbacks.closed();
    Deliver();
    EXPECT_TRUE(interstitial->isDestroyed);
    const double closedAt = Time::RealNow();

    // Loading a new ad leaves the cooldown as the one thing that can still forbid showing.
    ads->Fill(FullScreenFormat::Interstitial);
    Deliver();
    EXPECT_FALSE(Service().CanShowInterstitial()) << "a new one is loaded, but the cooldown runs";
    ASSERT_TRUE(app.AdvanceUntil([&] { return Service().CanShowInterstitial(); }, 60));
    EXPECT_NEAR(Time::RealNow() - closedAt, 45, 0.1);
}

TEST_F(AdServiceTest, ARewardedAdThatFailsToShowRaisesNothingAndIsReplaced) {
    FillBoth();
    Raised raised{Service()};
    Service().ShowRewarded();
    // Taken after the ad is shown and before it fails, so the one extra load is the replacement.
    const std::size_t loads = ads->LoadsOf(FullScreenFormat::Rewarded).size();
    rewarded->callbacks.failedToShow({Sdk::AdErrorInfo::InternalError, "broken"});
    Deliver();
    // Neither counter can be negative, so a sum of zero means that neither event was raised.
    EXPECT_EQ(raised.rewardedClosed + raised.rewards, 0);
    EXPECT_TRUE(rewarded->isDestroyed);
    EXPECT_EQ(ads->LoadsOf(FullScreenFormat::Rewarded).size(), loads + 1) << "reloaded at once";
    // The replacement has been requested but not filled.
    EXPECT_FALSE(Service().CanShowRewarded());
    EXPECT_EQ(app.TakeLog(Log::Level::Error).size(), 1U);
}

TEST_F(AdServiceTest, APaymentIsRecordedInUnitsWithItsNetworkAndForwardedToAttribution) {
    FillBoth();
    Raised raised{Service()};
    // The amount is in millionths of a unit: 12,345 / 1,000,000 = 0.012345. The empty currency is
    // reported as USD.
    rewarded->callbacks.paid({12'345, ""});
    Deliver();
    ASSERT_EQ(raised.paid.size(), 1U);
    EXPECT_EQ(raised.paid[0].Format, "rewarded");
    EXPECT_EQ(raised.paid[0].Currency, "USD");
    EXPECT_DOUBLE_EQ(raised.paid[0].Revenue, 0.012345);
    EXPECT_EQ(raised.paid[0].Network, "tovalin") << "the ad named no adapter";
    ASSERT_EQ(attribution->revenue.size(), 1U);
    EXPECT_EQ(attribution->revenue[0].additionalParameters.at("ad_type"), "rewarded");
    EXPECT_EQ(attribution->revenue[0].additionalParameters.at("ad_unit"), Service().androidIds.rewarded);
}

TEST_F(AdServiceTest, TheBannerIsMadeOnceWhereItWasFirstAskedForAndNotAtAllWithoutAnAdUnit) {
    ASSERT_EQ(ads->banners.size(), 1U) << "the ad manager shows the banner as soon as ads can run";
    EXPECT_EQ(ads->banners[0]->position, Sdk::AdPosition::TopRight);
    // An existing banner would be kept by ShowBanner(), so it has to go before the case without an
    // ad unit can be tested. The list is cleared because it still holds destroyed banners.
    Service().DestroyBanner();
    ads->banners.clear();
    // Empties the ad unit and keeps the old value, which is put back for the second half of the
    // test.
    const std::string unit = std::exchange(Service().androidIds.banner, "");
    Service().ShowBanner(Sdk::AdPosition::Top);
    EXPECT_THAT(ads->banners, IsEmpty());

    Service().androidIds.banner = unit;
    Service().ShowBanner(Sdk::AdPosition::Top);
    // Asking again while a banner exists neither creates another nor moves the first, so the
    // position stays Top.
    Service().ShowBanner(Sdk::AdPosition::BottomRight);
    ASSERT_EQ(ads->banners.size(), 1U);
    EXPECT_EQ(ads->banners[0]->position, Sdk::AdPosition::Top);
    EXPECT_EQ(ads->banners[0]->loads, 1);
    EXPECT_EQ(Service().GetBannerWidthInPixels(), 320);
    Service().HideBanner();
    // A hidden banner takes no room on the screen, so layout code gets a width of 0 although the
    // banner still exists.
    EXPECT_EQ(Service().GetBannerWidthInPixels(), 0);
}

TEST_F(AdServiceTest, TheBannerReportsItsLoadsFailuresAndPaymentsAndTheMediumRectangleOnlyItsPayments) {
    Raised raised{Service()};
    ASSERT_EQ(ads->banners.size(), 1U);
    const Sdk::BannerView::Callbacks banner = ads->banners[0]->callbacks;
    banner.loaded();
    banner.loadFailed({Sdk::AdErrorInfo::NetworkError, "no route"});
    // A banner's payment is also what is recorded as its "show" event, which is why three
    // callbacks give three events in this order.
    banner.paid({2'500'000, "EUR"});
    Deliver();
    EXPECT_THAT(AdEvents(), ElementsAre("loaded:banner:default", "failed_show:banner:default", "show:banner:default"));
    const std::vector<nlohmann::json> records = app.Analytics();
    // A record without an action yields an empty string here, so it is passed over instead of
    // ending the search with an exception.
    const auto failed = std::ranges::find(records, "failed_show",
                                          [](const nlohmann::json& record) { return record.value("action", ""); });
    ASSERT_NE(failed, records.end());
    EXPECT_EQ(failed->value("error", ""), "offline") << "a network error";
    ASSERT_EQ(raised.paid.size(), 1U);
    EXPECT_EQ(raised.paid[0].Format, "banner");
    EXPECT_EQ(raised.paid[0].AdUnitId, Service().androidIds.banner);
    EXPECT_EQ(raised.paid[0].Network, "tovalin");
    EXPECT_DOUBLE_EQ(raised.paid[0].Revenue, 2.5);

    Service().ShowMREC(Sdk::AdPosition::BottomRight);
    ASSERT_EQ(ads->banners.size(), 2U);
    EXPECT_EQ(ads->banners[1]->loads, 1);
    // The banner has already sent its records, so the comparison covers just what the medium
    // rectangle adds.
    const std::size_t before = app.Analytics().size();
    const Sdk::BannerView::Callbacks mrec = ads->banners[1]->callbacks;
    mrec.loaded();
    mrec.loadFailed({Sdk::AdErrorInfo::NoFill, "none"});
    // The payment is forwarded even though no analytics are sent. It becomes the second revenue
    // entry, after the banner's, with USD for the empty currency.
    mrec.paid({1, ""});
    Deliver();
    EXPECT_EQ(app.Analytics().size(), before) << "the medium rectangle sends no analytics";
    ASSERT_EQ(attribution->revenue.size(), 2U);
    EXPECT_EQ(attribution->revenue[1].additionalParameters.at("ad_type"), "mrec");
    EXPECT_EQ(attribution->revenue[1].currency, "USD");
    EXPECT_THAT(app.TakeLog(Log::Level::Error),
                ElementsAre("[Ads] Banner load failed: no route", "[Ads] MREC load failed: none"));

    // Without its ad unit, as the service has by default, there is no medium rectangle at all.
    Service().DestroyMREC();
    Service().androidIds.mrec.clear();
    Service().ShowMREC(Sdk::AdPosition::BottomRight);
    // The list still holds the two views made earlier, so an unchanged size means that no third
    // was created.
    EXPECT_EQ(ads->banners.size(), 2U);
    EXPECT_FALSE(Service().HasMREC());
}

TEST_F(AdServiceTest, AnAdThatCannotNameItsAdapterIsCreditedToTheServiceItself) {
    auto ad = std::make_shared<ScriptedAd>();
    ad->adapterThrows = true;
    // The load is answered by hand because this ad must throw when asked for its adapter. The
    // exception must not lose the payment, which is credited under the service's own name.
    ads->LoadsOf(FullScreenFormat::Interstitial).back()->done(ad, std::nullopt);
    Deliver();
    ad->callbacks.paid({1, "EUR"});
    Deliver();
    ASSERT_EQ(attribution->revenue.size(), 1U);
    EXPECT_EQ(attribution->revenue[0].monetizationNetwork, "tovalin");
    EXPECT_EQ(attribution->revenue[0].currency, "EUR");
}

TEST_F(AdServiceTest, ARewardEarnedInTheBackgroundWaitsForTheForeground) {
    FillBoth();
    Raised raised{Service()};
    Service().ShowRewarded();
    // The reward arrives while the game is in the background. It must be kept through the frames
    // that run there, and raised exactly once after the return.
    Graphics::Get().SetInBackground(true);
    rewarded->reward();
    app.Step(5);
    EXPECT_EQ(raised.rewards, 0);
    EXPECT_TRUE(Service().HasDeferredReward());
    Graphics::Get().SetInBackground(false);
    app.Step(2);
    EXPECT_EQ(raised.rewards, 1);
}

TEST_F(AdServiceTest, ThreadedCallbacksFromOtherThreadsArriveOnTheMainThreadInOrder) {
    FillBoth();
    Raised raised{Service()};
    std::vector<bool> onMain;
    // Kept in a local variable so that the subscription lasts until the checks at the end.
    Subscription main = Service().OnUserEarnedReward.Subscribe([&] { onMain.push_back(MainThread::IsCurrent()); });
    Service().ShowRewarded();
    // Joining at once means that both callbacks have been made before Deliver() runs, so the
    // result does not depend on thread timing.
    std::thread{[&] {
        rewarded->reward();
        rewarded->callbacks.closed();
    }}.join();
    Deliver();
    EXPECT_EQ(raised.rewards, 1);
    EXPECT_EQ(raised.rewardedClosed, 1);
    EXPECT_THAT(onMain, ElementsAre(true));
}

TEST_F(AdServiceTest, ThreadedCallbacksAfterTheServiceIsGoneAreDropped) {
    FillBoth();
    Service().ShowRewarded();
    // Keeps the ad alive after the service has gone, so that its callbacks can still be called
    // late.
    const std::shared_ptr<ScriptedAd> shown = rewarded;
    Service().Object().Destroy();
    app.Step();
    ASSERT_EQ(AdService::Instance(), nullptr);
    EXPECT_TRUE(shown->isDestroyed) << "the service frees its ads when it goes";
    // Counted after the service is destroyed. Closing an ad normally leads to a new load and a
    // payment to a revenue entry, so unchanged lists show that the late callbacks had no effect.
    const std::size_t loads = ads->loads.size();
    std::thread{[&] {
        shown->reward();
        shown->callbacks.closed();
        shown->callbacks.paid({5, "USD"});
    }}.join();
    app.Step(3);
    EXPECT_EQ(ads->loads.size(), loads) << "nothing reloads for a service that is gone";
    EXPECT_THAT(attribution->revenue, IsEmpty());
}

TEST_F(AdServiceTest, ALaterCopyOfTheServicesRemovesItselfAndTheFirstKeepsWorking) {
    FillBoth();
    AdService& first = Service();
    // Builds the services a second time, as loading another scene would. The step lets the copy
    // remove itself.
    Content::BuildPersistentServices();
    app.Step();
    EXPECT_EQ(&Service(), &first);
    EXPECT_EQ(Scene::Get().FindAll<AdService>().size(), 1U);
    // The first service still has its loaded ad, so removing the copy did not free it.
    EXPECT_TRUE(first.CanShowRewarded());
}

} // namespace
} // namespace Testing
