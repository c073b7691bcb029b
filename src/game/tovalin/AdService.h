#pragma once

#include "game/shell/SoleInstance.h"
#include "sdk/Ads.h"

#include <memory>
#include <string>

class AdConsent;

/// The one owner of the advertising service. It gathers consent, then keeps one interstitial and one rewarded ad
/// loaded, reloading after every use and after failed loads with a growing delay, and shows the banner and the medium
/// rectangle on request.
///
/// The service's callbacks come on any thread; each is brought to the main thread, and one that arrives after this
/// component is gone is dropped there.
class AdService final : public SoleInstance<AdService> {
public:
    /// The ad units of one platform.
    struct AdUnitSet {
        std::string interstitial;
        std::string rewarded;
        std::string banner;
        /// Empty switches the medium rectangle off.
        std::string mrec;
    };

    /// One paid impression.
    struct PaidInfo {
        /// "interstitial", "rewarded", "banner" or "mrec".
        std::string Format;
        std::string AdUnitId;
        /// The mediation adapter that served it, or "tovalin".
        std::string Network;
        std::string Currency;
        double Revenue = 0;
    };

    AdService();
    ~AdService() override;

    /// The ad units every request uses; set in the scene.
    AdUnitSet androidIds;
    /// The ad units of iOS builds; this build never reads them.
    AdUnitSet iosIds;
    /// Real seconds after an interstitial closed before the next may show.
    float interstitialCooldown = 45;
    /// Failed loads in a row, per format.
    int retryInterstitial = 0;
    int retryRewarded = 0;
    /// The earliest real time for the next interstitial.
    double nextInterstitialTime = 0;

    Event<> OnInterstitialClosed;
    Event<> OnRewardedClosed;
    /// The rewarded ad paid out; held back while the app is in the background.
    Event<> OnUserEarnedReward;
    Event<> OnInterstitialShow;
    Event<> OnRewardedShow;
    Event<> OnRewardedClick;
    Event<const PaidInfo&> OnAdPaid;

    /// A loaded interstitial that may show, with the cooldown over.
    bool CanShowInterstitial() const;
    /// Shows it when CanShowInterstitial; otherwise nothing.
    void ShowInterstitial();
    /// A loaded rewarded ad that may show.
    bool CanShowRewarded() const;
    void ShowRewarded();
    /// Creates the banner on the first call, where `position` says; later calls show it where it is.
    void ShowBanner(Sdk::AdPosition position);
    void HideBanner();
    void DestroyBanner();
    void ShowMREC(Sdk::AdPosition position);
    void HideMREC();
    void DestroyMREC();
    /// 0 without a banner.
    float GetBannerWidthInPixels() const;
    /// Which rewarded show the reward now being raised, or the close now being raised, belongs to. Shows are counted
    /// from 1 in the order ShowRewarded made them.
    int RaisedRewardedShow() const { return _raisedShow; }
    /// The number the newest rewarded show got; 0 before the first.
    int LastRewardedShow() const { return _rewardedShows; }
    /// Whether an earned reward waits for the app to come back to the foreground.
    bool HasDeferredReward() const { return _deferredRewards > 0; }
    /// Whether a banner view exists.
    bool HasBanner() const { return _bannerView != nullptr; }
    bool HasMREC() const { return _mrecView != nullptr; }

    /// The delay before the next load after `retries` failures in a row.
    static float RetryDelay(int retries);

private:
    struct Format;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void InitializeAds();
    void OnAdsInitialized();
    void Load(Format& format);
    void OnLoaded(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad,
                  const std::optional<Sdk::AdErrorInfo>& error);
    void Subscribe(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad, const std::string& network);
    void OnClosed(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad, int show);
    void OnFailedToShow(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad, const Sdk::AdErrorInfo& error);
    void OnRewardEarned(int show);
    Routine RewardWhenReady(int show);
    void RaiseFor(int show, const Event<>& event);
    void ShowView(bool isBanner, Sdk::AdPosition position);
    void RecordPayment(std::string format, std::string adUnit, std::string network, const Sdk::AdValue& value);

    /// Runs `work` on the main thread with this service, unless it is gone by then.
    template <class Work>
    auto OnMain(Work work);

    Handle<AdConsent> _consentController;
    std::unique_ptr<Format> _interstitial;
    std::unique_ptr<Format> _rewarded;
    std::shared_ptr<Sdk::BannerView> _bannerView;
    std::shared_ptr<Sdk::BannerView> _mrecView;
    int _rewardedShows = 0;
    int _raisedShow = 0;
    int _deferredRewards = 0;
};
