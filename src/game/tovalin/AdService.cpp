/*
 * Takes two full-screen ads through a cycle of load, show, close and reload, and creates the
 * banner views when they are first shown. Callbacks from the ad service pass through OnMain, so
 * the state here is touched on the main thread only while the service exists. Start-up runs in
 * order: consent, initialization, then the first two loads. Each rewarded show gets a number that
 * travels with its close and its reward, so listeners can tell which show an event belongs to.
 * Paid impressions of all formats end in RecordPayment.
 */
#include "game/tovalin/AdService.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "game/ads/AdManager.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/tovalin/AdConsent.h"
#include "game/tovalin/AttributionAdAndIAPCallbacks.h"
#include "game/tovalin/UThread.h"
#include "sdk/Services.h"

using Vantro::Analytics::GameAnalyticsEvents;

namespace {

/// The network named when the ad cannot say which adapter served it.
constexpr const char* OwnNetwork = "tovalin";
constexpr const char* DefaultPlacement = "default";
/// Load retries wait 2^n seconds, n growing up to this.
constexpr int MaxRetryExponent = 6;
/// The adaptive banner's width in pixels at 720p.
constexpr float BannerWidth = 320;
constexpr double MicrosPerUnit = 1'000'000;

// Maps a load or show error to the reason that analytics takes. No error at all, as when a load
// ends without an ad, and codes not listed here both become Unknown.
Sdk::AdError ToReason(const std::optional<Sdk::AdErrorInfo>& error) {
    if (!error)
        return Sdk::AdError::Unknown;
    switch (error->code) {
    case Sdk::AdErrorInfo::InternalError: return Sdk::AdError::InternalError;
    case Sdk::AdErrorInfo::InvalidRequest: return Sdk::AdError::InvalidRequest;
    case Sdk::AdErrorInfo::NetworkError: return Sdk::AdError::Offline;
    case Sdk::AdErrorInfo::NoFill: return Sdk::AdError::NoFill;
    default: return Sdk::AdError::Unknown;
    }
}

template <class View>
std::string NetworkOf(const View& view) {
    // Serves full-screen ads and banner views alike. An adapter lookup that throws or gives an
    // empty name must not cost the paid record, so both fall back to OwnNetwork.
    try {
        std::string name = view.AdapterClassName();
        return name.empty() ? OwnNetwork : name;
    } catch (const std::exception&) {
        return OwnNetwork;
    }
}

// Also true where no graphics exist at all; otherwise a reward earned there would wait forever in
// RewardWhenReady.
bool HasGraphicsDevice() {
    return !Graphics::Exists() || !Graphics::Get().IsInBackground();
}

} // namespace

/// What the two full-screen formats keep apart.
struct AdService::Format {
    Sdk::FullScreenFormat kind;
    /// As the log writes it: "Interstitial" or "Rewarded".
    const char* title;
    /// As a paid record writes it.
    const char* name;
    Sdk::AdType analyticsType;
    // Refers to the service's own public counter, retryInterstitial or retryRewarded. The service
    // owns the Format, so the reference stays valid as long as the Format does.
    int& retries;
    std::shared_ptr<Sdk::FullScreenAd> ad;
    std::string network;
    /// The show number of the loaded ad, once it is shown; its callbacks share it.
    std::shared_ptr<int> show;
};

// Wraps `work` in a callable that may be invoked on any thread. It keeps its own copies of the
// arguments, because references from the caller may be gone when the post runs, and it resolves
// the handle only then, so work for a destroyed service is dropped.
template <class Work>
auto AdService::OnMain(Work work) {
    return [self = Handle<AdService>(this), work = std::move(work)](auto&&... args) {
        UThread::Post([self, work, ... args = std::forward<decltype(args)>(args)] {
            if (AdService* service = self.Get())
                work(*service, args...);
        });
    };
}

AdService::AdService() = default;

AdService::~AdService() = default;

// Gives 1 second for 0 retries, 2 for 1, 8 for 3 and 64 from 6 on. The clamp also keeps the shift
// within range for negative or very large counts.
float AdService::RetryDelay(int retries) {
    return float(1 << std::clamp(retries, 0, MaxRetryExponent));
}

// Only the registered instance gets its formats. A later copy keeps null ones until it is
// destroyed, which is why OnDestroy and the CanShow checks test for null.
void AdService::OnCreate() {
    if (!RegisterOrDestroyObject())
        return;
    Object().KeepAcrossScenes();
    _consentController = Object().GetOrAdd<AdConsent>();
    _interstitial.reset(new Format{Sdk::FullScreenFormat::Interstitial,
                                   "Interstitial",
                                   "interstitial",
                                   Sdk::AdType::Interstitial,
                                   retryInterstitial,
                                   nullptr,
                                   {}});
    _rewarded.reset(new Format{Sdk::FullScreenFormat::Rewarded,
                               "Rewarded",
                               "rewarded",
                               Sdk::AdType::RewardedVideo,
                               retryRewarded,
                               nullptr,
                               {}});
}

void AdService::OnStart() {
    AdConsent* consent = _consentController.Get();
    if (!consent) {
        InitializeAds();
        return;
    }
    consent->GatherConsent([self = Handle<AdService>(this)](const std::optional<std::string>& error) {
        AdService* service = self.Get();
        if (!service)
            return;
        if (error && !error->empty())
            Log::Warning("[Consent] {}", *error);
        // Whatever the answer, ads run: consent only decides what kind they may be.
        service->InitializeAds();
    });
}

void AdService::OnDestroy() {
    if (Instance() != this)
        return;
    for (Format* format : {_interstitial.get(), _rewarded.get()})
        if (format && format->ad)
            std::exchange(format->ad, nullptr)->Destroy();
    for (auto* view : {&_bannerView, &_mrecView})
        if (*view)
            std::exchange(*view, nullptr)->Destroy();
}

void AdService::InitializeAds() {
    Sdk::AdsSdk().Initialize(OnMain([](AdService& service) { service.OnAdsInitialized(); }));
}

void AdService::OnAdsInitialized() {
    Log::Info("[Ads] Initialized");
    // The ad manager, if there is one, is initialized before the first loads are requested.
    if (AdManager* manager = AdManager::Instance())
        manager->InitializeAdManager();
    Load(*_interstitial);
    Load(*_rewarded);
}

// Capturing the format by reference is sound because it lives as long as the service, and OnMain
// runs the work only while the service exists.
void AdService::Load(Format& format) {
    const std::string& unit =
        format.kind == Sdk::FullScreenFormat::Interstitial ? androidIds.interstitial : androidIds.rewarded;
    Sdk::AdsSdk().Load(
        format.kind, unit,
        OnMain([&format](AdService& service, const std::shared_ptr<Sdk::FullScreenAd>& ad,
                         const std::optional<Sdk::AdErrorInfo>& error) { service.OnLoaded(format, ad, error); }));
}

void AdService::OnLoaded(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad,
                         const std::optional<Sdk::AdErrorInfo>& error) {
    // A load that reports no error but brings no ad counts as failed too.
    if (error || !ad) {
        Log::Warning("[Ads] {} failed to load: {}", format.title, error ? error->message : "");
        GameAnalyticsEvents::SendAdFailedEvent(format.analyticsType, ToReason(error), DefaultPlacement);
        // Counted before the delay is worked out, so the first failure waits 2 seconds, the second
        // 4, and the sixth and later ones 64. A successful load sets the count back to 0.
        ++format.retries;
        After(RetryDelay(format.retries), [this, &format] { Load(format); });
        return;
    }
    Log::Info("[Ads] {} loaded", format.title);
    // A load that overtook another replaces it; the one it replaces is freed, not leaked.
    if (format.ad && format.ad != ad)
        format.ad->Destroy();
    format.ad = ad;
    format.retries = 0;
    // Read once at load time and copied into the paid callback, so a payment reported after the
    // slot has changed still names the network that served this ad.
    format.network = NetworkOf(*ad);
    Subscribe(format, ad, format.network);
}

void AdService::Subscribe(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad, const std::string& network) {
    const bool isInterstitial = format.kind == Sdk::FullScreenFormat::Interstitial;
    // Weak, so the ad's own callbacks do not keep it alive; each works on the very ad it was set for.
    const std::weak_ptr<Sdk::FullScreenAd> weak = ad;
    // Each loaded ad gets a counter of its own, 0 until ShowRewarded writes the show number. The
    // closed callback holds the same counter, so a newer load that replaces format.show cannot
    // change the number an older ad reports.
    format.show = std::make_shared<int>(0);
    const std::shared_ptr<int> show = format.show;
    Sdk::FullScreenAd::Callbacks callbacks;
    callbacks.opened = OnMain([isInterstitial](AdService& service) {
        (isInterstitial ? service.OnInterstitialShow : service.OnRewardedShow).Raise();
    });
    if (!isInterstitial)
        callbacks.clicked = OnMain([](AdService& service) { service.OnRewardedClick.Raise(); });
    callbacks.closed =
        OnMain([&format, weak, show](AdService& service) { service.OnClosed(format, weak.lock(), *show); });
    callbacks.failedToShow = OnMain([&format, weak](AdService& service, const Sdk::AdErrorInfo& error) {
        service.OnFailedToShow(format, weak.lock(), error);
    });
    callbacks.paid = OnMain([&format, network](AdService& service, const Sdk::AdValue& value) {
        Log::Info("[Ads] {} paid", format.title);
        const bool isInterstitialFormat = format.kind == Sdk::FullScreenFormat::Interstitial;
        const AdUnitSet& ids = service.androidIds;
        service.RecordPayment(format.name, isInterstitialFormat ? ids.interstitial : ids.rewarded, network, value);
    });
    ad->SetCallbacks(std::move(callbacks));
}

// Ends the life of a shown ad: destroys it, empties the slot, tells the listeners and loads the
// next one. `ad` is null when nothing else held the ad any more.
void AdService::OnClosed(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad, int show) {
    const bool isInterstitial = format.kind == Sdk::FullScreenFormat::Interstitial;
    Log::Info("[Ads] {} closed", format.title);
    // The cooldown runs from the close, not from the show, and is set before the event so that
    // listeners already see it. A close at 100 with a cooldown of 45 allows the next interstitial
    // from 145.
    if (isInterstitial)
        nextInterstitialTime = Time::RealNow() + interstitialCooldown;
    if (ad)
        ad->Destroy();
    // If a newer load has already taken the slot, that ad stays.
    if (format.ad == ad)
        format.ad = nullptr;
    if (isInterstitial)
        OnInterstitialClosed.Raise();
    else
        RaiseFor(show, OnRewardedClosed);
    Load(format);
}

void AdService::OnFailedToShow(Format& format, const std::shared_ptr<Sdk::FullScreenAd>& ad,
                               const Sdk::AdErrorInfo& error) {
    Log::Error("[Ads] {} show failed: {}", format.title, error.message);
    GameAnalyticsEvents::SendAdFailedEvent(format.analyticsType, ToReason(error), DefaultPlacement);
    if (ad)
        ad->Destroy();
    if (format.ad == ad)
        format.ad = nullptr;
    // Reloads at once; the growing delay applies to failed loads only.
    Load(format);
}

// All three must hold: an ad is loaded, the ad itself says it can show, and the cooldown is over.
bool AdService::CanShowInterstitial() const {
    const auto& ad = _interstitial ? _interstitial->ad : nullptr;
    return ad && ad->CanShow() && Time::RealNow() >= nextInterstitialTime;
}

void AdService::ShowInterstitial() {
    if (CanShowInterstitial())
        _interstitial->ad->Show();
}

bool AdService::CanShowRewarded() const {
    const auto& ad = _rewarded ? _rewarded->ad : nullptr;
    return ad && ad->CanShow();
}

void AdService::ShowRewarded() {
    if (!CanShowRewarded())
        return;
    // The number is stored in the ad's counter before Show, so it is there for whatever callback
    // follows. For the second show, the reward and the close both carry 2.
    const int show = ++_rewardedShows;
    *_rewarded->show = show;
    _rewarded->ad->Show(OnMain([show](AdService& service) { service.OnRewardEarned(show); }));
}

void AdService::OnRewardEarned(int show) {
    Log::Info("[Ads] Reward earned");
    if (!HasGraphicsDevice()) {
        // Counted before the routine starts, so HasDeferredReward is true for the whole wait.
        ++_deferredRewards;
        StartRoutine(RewardWhenReady(show));
        return;
    }
    RaiseFor(show, OnUserEarnedReward);
}

// Holds the reward until the app is in the foreground again, checking once a frame. Several may
// wait at a time, each with its own show number.
Routine AdService::RewardWhenReady(int show) {
    while (!HasGraphicsDevice())
        co_await NextFrame{};
    Log::Info("[Ads] When Ready Reward earned");
    // Lowered before the event, so a listener that asks HasDeferredReward learns only of other
    // rewards still waiting.
    --_deferredRewards;
    RaiseFor(show, OnUserEarnedReward);
}

// Sets the number RaisedRewardedShow gives for the length of the event, then puts the earlier one
// back, so events may nest. If a listener to the close of show 1 causes a reward for show 2, it
// reads 2 inside and 1 again afterwards; outside any event it is 0.
void AdService::RaiseFor(int show, const Event<>& event) {
    const int before = std::exchange(_raisedShow, show);
    event.Raise();
    _raisedShow = before;
}

void AdService::ShowBanner(Sdk::AdPosition position) {
    ShowView(true, position);
}

void AdService::ShowMREC(Sdk::AdPosition position) {
    ShowView(false, position);
}

void AdService::HideBanner() {
    if (_bannerView)
        _bannerView->Hide();
}

void AdService::HideMREC() {
    if (_mrecView)
        _mrecView->Hide();
}

// Unlike HideBanner, this drops the view, so the next ShowBanner creates and loads a new one and
// its position counts again.
void AdService::DestroyBanner() {
    if (_bannerView)
        std::exchange(_bannerView, nullptr)->Destroy();
}

void AdService::DestroyMREC() {
    if (_mrecView)
        std::exchange(_mrecView, nullptr)->Destroy();
}

float AdService::GetBannerWidthInPixels() const {
    return _bannerView ? _bannerView->WidthInPixels() : 0;
}

// Shared by both banner kinds. An empty ad unit switches the kind off: no view is made and nothing
// is shown.
void AdService::ShowView(bool isBanner, Sdk::AdPosition position) {
    const std::string& unit = isBanner ? androidIds.banner : androidIds.mrec;
    if (unit.empty())
        return;
    std::shared_ptr<Sdk::BannerView>& view = isBanner ? _bannerView : _mrecView;
    const char* title = isBanner ? "Banner" : "MREC";
    // Creation, callbacks and loading happen once per view, with the callbacks set before Load so
    // that no result is missed. Later calls only reach Show below, and their position has no
    // effect.
    if (!view) {
        view = isBanner ? Sdk::AdsSdk().CreateBanner(unit, Sdk::BannerSize::AnchoredAdaptive, BannerWidth, position)
                        : Sdk::AdsSdk().CreateBanner(unit, Sdk::BannerSize::MediumRectangle,
                                                     float(Sdk::MediumRectangleWidth), position);
        Log::Info("[Ads] {} created", isBanner ? "BannerView" : "MREC");
        Sdk::BannerView::Callbacks callbacks;
        callbacks.loaded = OnMain([title, isBanner](AdService&) {
            Log::Info("[Ads] {} loaded", title);
            if (isBanner)
                GameAnalyticsEvents::SendAdEvent("banner", "loaded");
        });
        callbacks.loadFailed = OnMain([title, isBanner](AdService&, const Sdk::AdErrorInfo& error) {
            Log::Error("[Ads] {} load failed: {}", title, error.message);
            if (isBanner)
                GameAnalyticsEvents::SendAdFailedEvent(Sdk::AdType::Banner, ToReason(error), DefaultPlacement);
        });
        callbacks.paid = OnMain([isBanner, unit](AdService& service, const Sdk::AdValue& value) {
            // Looked up when the payment arrives; if the view has been destroyed by then, the
            // record names OwnNetwork.
            const auto& current = isBanner ? service._bannerView : service._mrecView;
            const std::string network = current ? NetworkOf(*current) : OwnNetwork;
            service.RecordPayment(isBanner ? "banner" : "mrec", unit, network, value);
            if (isBanner)
                GameAnalyticsEvents::SendAdEvent("banner", "onpaid");
        });
        view->SetCallbacks(std::move(callbacks));
        view->Load();
    }
    view->Show();
}

// Builds one record and hands it first to the OnAdPaid listeners, then to attribution. The value
// comes in millionths of a currency unit, so 2500 becomes 0.0025, and a missing currency is taken
// as USD.
void AdService::RecordPayment(std::string format, std::string adUnit, std::string network, const Sdk::AdValue& value) {
    PaidInfo info{std::move(format), std::move(adUnit), std::move(network),
                  value.currencyCode.empty() ? "USD" : value.currencyCode, double(value.valueMicros) / MicrosPerUnit};
    OnAdPaid.Raise(info);
    AttributionAdAndIAPCallbacks::LogAdRevenue(info.Network, info.AdUnitId, info.Format, info.Currency, info.Revenue);
}
