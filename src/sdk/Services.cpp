/*
 * Builds the set of outside services and keeps the current one in a single static. Local creates
 * providers that record into one log, Install replaces the current set, and Current gives it out.
 * FillEmpty runs on the default set and on each installed one, which is why the accessors can
 * dereference a slot without testing it.
 */
#include "sdk/Services.h"

#include "sdk/LocalAppAnalytics.h"
#include "sdk/LocalAttribution.h"
#include "sdk/LocalConnectivity.h"
#include "sdk/LocalGameAnalytics.h"

#include <thread>

namespace Sdk {
namespace {

/// Stands in where no service is installed, as in programs that never start the game.
class DiscardingGameAnalytics final : public GameAnalytics {
public:
    bool NeedsTrackingAuthorization() const override { return false; }
    // Answers before returning, so the listener must be ready when this is called.
    void RequestTrackingAuthorization(TrackingAuthorizationListener& listener) override {
        listener.OnTrackingNotDetermined();
    }
    void Initialize() override {}
    bool IsInitialized() const override { return false; }
    void SendDesignEvent(std::string_view /*id*/, std::optional<float> /*value*/) override {}
    void SendProgressionEvent(ProgressionStatus /*status*/, std::string_view /*progression*/,
                              std::optional<int> /*score*/) override {}
    void SendAdEvent(AdAction /*action*/, AdType /*type*/, std::string_view /*adSdkName*/,
                     std::string_view /*placement*/, std::optional<AdError> /*error*/) override {}
};

/// Its dependencies are never there, so collection never starts.
class DiscardingAppAnalytics final : public AppAnalytics {
public:
    ~DiscardingAppAnalytics() override = default;
    void CheckAndFixDependencies(DependencyCallback done) override {
        // The temporary jthread joins in its destructor at the end of this statement. The callback
        // therefore runs on another thread but has finished before this method returns, and one
        // that waits for a lock held by the caller would deadlock.
        std::jthread{[done = std::move(done)] { done(DependencyStatus::UnavailableMissing); }};
    }
    void SetCollectionEnabled(bool /*enabled*/) override {}
    bool IsCollectionEnabled() const override { return false; }
};

/// Attribution with nowhere to record: it starts and forwards, and nothing is kept.
class DiscardingAttribution final : public Attribution, private PurchaseConnector {
public:
    void SetDebugLog(bool /*enabled*/) override {}
    void Init(const std::string&, const std::string&, ConversionListener&) override {}
    // Needs no Init first, unlike LocalAttribution, and the flag is never cleared.
    void Start() override { _isStarted = true; }
    bool IsStarted() const override { return _isStarted; }
    void LogAdRevenue(const AdRevenueRecord& /*record*/) override {}
    PurchaseConnector& Purchases() override { return *this; }

private:
    void Init(PurchaseValidationListener&, PurchaseStore) override {}
    void SetStoreKitVersion(StoreKitVersion) override {}
    void SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenue, AutoLogPurchaseRevenue) override {}
    void SetPurchaseRevenueValidationListeners(bool) override {}
    void SetPurchaseRevenueDataSource(PurchaseDataSource&) override {}
    void Build() override {}
    void StartObservingTransactions() override {}

    std::atomic<bool> _isStarted = false;
};

// Chosen at build time. An undefined VANTRO_ONLINE counts as 0 in the #if, so a build without it
// gets the fixed answers.
std::shared_ptr<Connectivity> MakeConnectivity() {
#if VANTRO_ONLINE
    return std::make_shared<CurlConnectivity>(CurlConnectivity::PublicAddresses());
#else
    return std::make_shared<LocalConnectivity>();
#endif
}

/// Fills each empty slot of `services` with its stand-in.
void FillEmpty(Services& services) {
    if (!services.gameAnalytics)
        services.gameAnalytics = std::make_shared<DiscardingGameAnalytics>();
    if (!services.appAnalytics)
        services.appAnalytics = std::make_shared<DiscardingAppAnalytics>();
    if (!services.ads)
        services.ads = std::make_shared<LocalAds>(nullptr);
    // With no presenter, a form that is required ends in an error given to the callback.
    if (!services.consent)
        services.consent = std::make_shared<LocalConsent>(nullptr);
    if (!services.attribution)
        services.attribution = std::make_shared<DiscardingAttribution>();
    if (!services.installReferrer)
        services.installReferrer = std::make_shared<LocalInstallReferrer>();
    if (!services.storeUpdate)
        services.storeUpdate = std::make_shared<LocalStoreUpdate>();
    // Does not go through MakeConnectivity, so a slot left empty gets the fixed answers even when
    // built with VANTRO_ONLINE.
    if (!services.connectivity)
        services.connectivity = std::make_shared<LocalConnectivity>();
}

// The static is built on first use, once even if threads race for it, and is already filled when
// the first caller sees it. Only that first construction is guarded; a later assignment by Install
// is not, so it must not overlap with readers.
Services& Installed() {
    static Services services = [] {
        Services empty;
        FillEmpty(empty);
        return empty;
    }();
    return services;
}

} // namespace

Services Services::Local(const std::filesystem::path& dataFolder, Screens screens) {
    // The three analytics providers share this one log, which lives until the last of them lets go
    // of it.
    const auto log = std::make_shared<AnalyticsLog>(dataFolder / AnalyticsFileName);
    Services services;
    services.gameAnalytics = std::make_shared<LocalGameAnalytics>(log);
    services.appAnalytics = std::make_shared<LocalAppAnalytics>(log);
    services.ads = std::make_shared<LocalAds>(std::move(screens.houseAds));
    services.consent = std::make_shared<LocalConsent>(std::move(screens.consentForm));
    services.attribution = std::make_shared<LocalAttribution>(log);
    services.connectivity = MakeConnectivity();
    // Only the install referrer and the store update are still empty here.
    FillEmpty(services);
    return services;
}

void Services::Install(Services services) {
    // Filled before it is moved in, so the current set never has an empty slot.
    FillEmpty(services);
    // Assigns into the same object, so a reference from Current stays valid and shows the new set.
    // A reference to an old provider does not outlast this line unless something else still owns
    // that provider.
    Installed() = std::move(services);
}

const Services& Services::Current() {
    return Installed();
}

} // namespace Sdk
