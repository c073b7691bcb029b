/*
 * Wraps the local services in decorators that fail on purpose, as a shared FaultPlan says. A call
 * either goes on to the wrapped service or is answered with an injected failure; nearly all of
 * those are posted to the plan's worker, so they arrive later, as callbacks from a real service
 * would. The plan is consulted at the time of each call, so shuffling or clearing it also changes
 * services that are already in use. FlakyServices builds the set, and all its wrappers hold the
 * same plan.
 */
#include "FlakyServices.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Monkey {
namespace {

using PlanPtr = std::shared_ptr<FaultPlan>;

// Puts the plan's marker in front of the text, so an injected failure can be told from a real one
// wherever the message ends up.
std::string Injected(std::string_view what) {
    return fmt::format("{} {}", FaultPlan::Marker, what);
}

/// An ad that may fail to show, or fail to name its adapter, as the plan says.
class FlakyAd final : public Sdk::FullScreenAd {
public:
    FlakyAd(std::shared_ptr<Sdk::FullScreenAd> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    void SetCallbacks(Callbacks callbacks) override {
        // Copied before the callbacks are moved on; after the move there would be nothing left to
        // keep.
        _failedToShow = callbacks.failedToShow;
        _inner->SetCallbacks(std::move(callbacks));
    }
    bool CanShow() const override { return _inner->CanShow(); }
    void Show(std::function<void()> rewarded) override {
        // Without a callback a failure could not be reported, so the real ad is shown instead. The
        // roll comes first, so it uses up a random number either way. On an injected failure the
        // wrapped ad is not shown and `rewarded` is dropped without being called.
        if (!_plan->Roll(_plan->adShowFailure) || !_failedToShow)
            return _inner->Show(std::move(rewarded));
        // The task holds its own copy of the callback, so it does not need this ad to be alive
        // when it runs.
        _plan->worker.Post([failed = _failedToShow] {
            failed({Sdk::AdErrorInfo::InternalError, Injected("show failure")});
        });
    }
    void Destroy() override { _inner->Destroy(); }
    // Fails by throwing straight into the caller, not through the worker. Each call rolls anew, so
    // the same ad may throw once and give its name the next time.
    std::string AdapterClassName() const override {
        if (_plan->Roll(_plan->adapterFailure))
            throw std::runtime_error(Injected("adapter failure"));
        return _inner->AdapterClassName();
    }

private:
    std::shared_ptr<Sdk::FullScreenAd> _inner;
    PlanPtr _plan;
    std::function<void(Sdk::AdErrorInfo)> _failedToShow;
};

// Called once a load is already due to fail, so the share splits the failures and not all loads:
// with a load failure rate of 0.3 and a share of 0.5, about 15% of loads report no fill and 15% a
// network error.
Sdk::AdErrorInfo LoadError(FaultPlan& plan) {
    if (plan.Roll(plan.noFillShare))
        return {Sdk::AdErrorInfo::NoFill, Injected("no fill")};
    return {Sdk::AdErrorInfo::NetworkError, Injected("load error")};
}

/// A banner whose loads may fail.
class FlakyBanner final : public Sdk::BannerView {
public:
    FlakyBanner(std::shared_ptr<Sdk::BannerView> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    void SetCallbacks(Callbacks callbacks) override {
        // Kept before the move, as in FlakyAd, so an injected failure can reach the same callback
        // as a real one.
        _loadFailed = callbacks.loadFailed;
        _inner->SetCallbacks(std::move(callbacks));
    }
    void Load() override {
        if (!_plan->Roll(_plan->adLoadFailure) || !_loadFailed)
            return _inner->Load();
        // The error is picked now, on the calling thread, and travels with the task; a plan
        // changed in the meantime does not alter it.
        _plan->worker.Post([failed = _loadFailed, error = LoadError(*_plan)] { failed(error); });
    }
    void Show() override { _inner->Show(); }
    void Hide() override { _inner->Hide(); }
    void Destroy() override { _inner->Destroy(); }
    float WidthInPixels() const override { return _inner->WidthInPixels(); }
    std::string AdapterClassName() const override { return _inner->AdapterClassName(); }

private:
    std::shared_ptr<Sdk::BannerView> _inner;
    PlanPtr _plan;
    std::function<void(Sdk::AdErrorInfo)> _loadFailed;
};

// Fails loads itself and wraps whatever does load, so the ads and banners it hands out go on
// consulting the plan.
class FlakyAds final : public Sdk::Ads {
public:
    FlakyAds(std::shared_ptr<Sdk::Ads> inner, PlanPtr plan) : _inner(std::move(inner)), _plan(std::move(plan)) {}

    void Initialize(std::function<void()> done) override { _inner->Initialize(std::move(done)); }
    void Load(Sdk::FullScreenFormat format, const std::string& adUnit, LoadDone done) override {
        // An injected failure does not reach the wrapped service at all; the caller gets a null ad
        // and the error.
        if (_plan->Roll(_plan->adLoadFailure)) {
            _plan->worker.Post([done = std::move(done), error = LoadError(*_plan)] { done(nullptr, error); });
            return;
        }
        // Captures the plan and not `this`, so the answer may arrive after this object is gone.
        _inner->Load(format, adUnit, [done = std::move(done), plan = _plan](auto ad, auto error) {
            // A null ad from a real failure has to stay null: a wrapper around it would look like
            // a loaded ad. The error is passed on unchanged.
            done(ad ? std::make_shared<FlakyAd>(std::move(ad), plan) : nullptr, std::move(error));
        });
    }
    std::shared_ptr<Sdk::BannerView> CreateBanner(const std::string& adUnit, Sdk::BannerSize size, float width,
                                                  Sdk::AdPosition position) override {
        return std::make_shared<FlakyBanner>(_inner->CreateBanner(adUnit, size, width, position), _plan);
    }

private:
    std::shared_ptr<Sdk::Ads> _inner;
    PlanPtr _plan;
};

// One flag fails both the update and the form, while the status and the permission to request ads
// still come from the wrapped service. Callers can thus meet an error together with a status that
// is perfectly usable.
class FlakyConsent final : public Sdk::Consent {
public:
    FlakyConsent(std::shared_ptr<Sdk::Consent> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    void RequestInfoUpdate(Done done) override {
        if (!_plan->consentFails)
            return _inner->RequestInfoUpdate(std::move(done));
        _plan->worker.Post([done = std::move(done)] { done(Sdk::FormError{Injected("consent update failure")}); });
    }
    Sdk::ConsentStatus Status() const override { return _inner->Status(); }
    bool CanRequestAds() const override { return _inner->CanRequestAds(); }
    void LoadAndShowFormIfRequired(Done done) override {
        if (!_plan->consentFails)
            return _inner->LoadAndShowFormIfRequired(std::move(done));
        _plan->worker.Post([done = std::move(done)] { done(Sdk::FormError{Injected("consent form failure")}); });
    }
    void Reset() override { _inner->Reset(); }

private:
    std::shared_ptr<Sdk::Consent> _inner;
    PlanPtr _plan;
};

/// Attribution whose conversion data may fail to come, told to the listener from a worker.
class FlakyAttribution final : public Sdk::Attribution {
public:
    FlakyAttribution(std::shared_ptr<Sdk::Attribution> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    void SetDebugLog(bool enabled) override { _inner->SetDebugLog(enabled); }
    // Keeps a plain pointer to the listener, which is not owned here and has to outlive any
    // failure task still waiting on the worker.
    void Init(const std::string& devKey, const std::string& appId, Sdk::ConversionListener& listener) override {
        _listener = &listener;
        _inner->Init(devKey, appId, listener);
    }
    // The wrapped service starts in either case, so an injected failure comes on top of whatever
    // it reports itself. Before Init there is no listener, and nothing is injected.
    void Start() override {
        _inner->Start();
        if (!_plan->attributionFails || !_listener)
            return;
        // One task makes both calls, so the listener gets them one after the other in this order.
        _plan->worker.Post([listener = _listener] {
            listener->OnConversionDataFail(Injected("conversion failure"));
            listener->OnAppOpenAttributionFailure(Injected("app open failure"));
        });
    }
    bool IsStarted() const override { return _inner->IsStarted(); }
    void LogAdRevenue(const Sdk::AdRevenueRecord& record) override { _inner->LogAdRevenue(record); }
    Sdk::PurchaseConnector& Purchases() override { return _inner->Purchases(); }

private:
    std::shared_ptr<Sdk::Attribution> _inner;
    PlanPtr _plan;
    Sdk::ConversionListener* _listener = nullptr;
};

class FlakyReferrer final : public Sdk::InstallReferrer {
public:
    FlakyReferrer(std::shared_ptr<Sdk::InstallReferrer> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    // When the flag is set the real lookup is skipped, so the callback runs once, with the message
    // in the error's place.
    void GetReferrer(Done done) override {
        if (!_plan->referrerFails)
            return _inner->GetReferrer(std::move(done));
        _plan->worker.Post([done = std::move(done)] { done(Injected("referrer failure"), ""); });
    }

private:
    std::shared_ptr<Sdk::InstallReferrer> _inner;
    PlanPtr _plan;
};

// Only the query for update information can fail; starting an update always goes to the wrapped
// service.
class FlakyStoreUpdate final : public Sdk::StoreUpdate {
public:
    FlakyStoreUpdate(std::shared_ptr<Sdk::StoreUpdate> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    void RequestUpdateInfo(std::function<void(bool, Sdk::UpdateAvailability)> done) override {
        if (!_plan->storeUpdateFails)
            return _inner->RequestUpdateInfo(std::move(done));
        // False reports that the query itself failed, which is why the availability beside it is
        // unknown.
        _plan->worker.Post([done = std::move(done)] { done(false, Sdk::UpdateAvailability::Unknown); });
    }
    void StartImmediateUpdate(std::function<void(bool)> done) override {
        _inner->StartImmediateUpdate(std::move(done));
    }

private:
    std::shared_ptr<Sdk::StoreUpdate> _inner;
    PlanPtr _plan;
};

class FlakyAppAnalytics final : public Sdk::AppAnalytics {
public:
    FlakyAppAnalytics(std::shared_ptr<Sdk::AppAnalytics> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    // Reports the dependencies as missing without asking the wrapped service. The collection
    // switch still works, so a caller that ignores the status sees no further error.
    void CheckAndFixDependencies(DependencyCallback done) override {
        if (!_plan->appAnalyticsMissing)
            return _inner->CheckAndFixDependencies(std::move(done));
        _plan->worker.Post([done = std::move(done)] { done(Sdk::DependencyStatus::UnavailableMissing); });
    }
    void SetCollectionEnabled(bool enabled) override { _inner->SetCollectionEnabled(enabled); }
    bool IsCollectionEnabled() const override { return _inner->IsCollectionEnabled(); }

private:
    std::shared_ptr<Sdk::AppAnalytics> _inner;
    PlanPtr _plan;
};

/// A probe that never reaches anything.
class FailedProbe final : public Sdk::Probe {
public:
    // Fails at the first poll, so being offline is noticed at once and not after the timeout.
    State Poll() override { return State::Failed; }
};

class FlakyConnectivity final : public Sdk::Connectivity {
public:
    FlakyConnectivity(std::shared_ptr<Sdk::Connectivity> inner, PlanPtr plan)
        : _inner(std::move(inner)), _plan(std::move(plan)) {}

    // Offline overrides the real state for as long as the flag is set. A probe handed out earlier
    // is not affected: it stays the kind it was when it was made.
    Sdk::Reachability Reach() const override {
        return _plan->isOffline ? Sdk::Reachability::NotReachable : _inner->Reach();
    }
    std::unique_ptr<Sdk::Probe> Head(const std::string& url, int timeoutSeconds) override {
        if (_plan->isOffline)
            return std::make_unique<FailedProbe>();
        return _inner->Head(url, timeoutSeconds);
    }
    std::vector<std::string> ProbeAddresses() const override { return _inner->ProbeAddresses(); }

private:
    std::shared_ptr<Sdk::Connectivity> _inner;
    PlanPtr _plan;
};

} // namespace

// The draw lies from 0 up to but not including 1, so a chance of 0 never hits and a chance of 1
// always does; at 0.3 a draw of 0.29 hits and 0.3 does not. The engine changes with each draw, so
// the lock keeps calls from several threads apart.
bool FaultPlan::Roll(float chance) {
    const std::lock_guard lock{_mutex};
    return std::uniform_real_distribution<float>{0, 1}(_random) < chance;
}

// Turns every fault off for the calls that follow. `noFillShare` can stay, since it counts only
// once a load fails. Failures already posted to the worker are not withdrawn.
void FaultPlan::Clear() {
    adLoadFailure = 0;
    adShowFailure = 0;
    adapterFailure = 0;
    consentFails = false;
    attributionFails = false;
    referrerFails = false;
    storeUpdateFails = false;
    appAnalyticsMissing = false;
    isOffline = false;
}

// Takes all its numbers from the generator passed in, so the same generator state gives the same
// plan again.
void FaultPlan::Shuffle(std::mt19937_64& random) {
    std::uniform_real_distribution<float> unit{0, 1};
    const auto sometimes = [&](float chance) { return unit(random) < chance; };
    // Zero is listed twice, so half of all plans load ads without injected failures, a quarter
    // fail 30% of loads, and a quarter fail every load.
    constexpr float Rates[] = {0, 0, 0.3F, 1};
    adLoadFailure = Rates[random() % std::size(Rates)];
    noFillShare = unit(random);
    // The second number is drawn only when the first one hits, so the count of draws varies.
    // Moving, adding or removing a line here changes everything drawn after it, and with that the
    // plans a known seed leads to.
    adShowFailure = sometimes(0.3F) ? unit(random) : 0;
    adapterFailure = sometimes(0.2F) ? unit(random) : 0;
    consentFails = sometimes(0.2F);
    attributionFails = sometimes(0.3F);
    referrerFails = sometimes(0.3F);
    storeUpdateFails = sometimes(0.3F);
    appAnalyticsMissing = sometimes(0.2F);
    isOffline = sometimes(0.15F);
    // Roll draws from this engine under the same mutex. Seeding it afresh makes later rolls depend
    // on this shuffle and not on how many were made before it.
    const std::lock_guard lock{_mutex};
    _random.seed(random());
}

// Builds the complete set of services with the faulty wrappers in place. The returned set is not
// installed here; the plain local one is what remains installed until the caller changes that.
Sdk::Services FlakyServices(const std::filesystem::path& dataFolder, Sdk::Services::Screens screens,
                            const std::shared_ptr<FaultPlan>& plan) {
    Sdk::Services local = Sdk::Services::Local(dataFolder, std::move(screens));
    Sdk::Services::Install(local); // fills the slots that Local leaves empty
    // Read back after installing, so that the wrappers below get the filled-in services and not
    // empty slots, which they would call without checking.
    local = Sdk::Services::Current();
    // Starts as a copy, so services that have no wrapper below are passed through as they are.
    Sdk::Services flaky = local;
    flaky.ads = std::make_shared<FlakyAds>(local.ads, plan);
    flaky.consent = std::make_shared<FlakyConsent>(local.consent, plan);
    flaky.attribution = std::make_shared<FlakyAttribution>(local.attribution, plan);
    flaky.installReferrer = std::make_shared<FlakyReferrer>(local.installReferrer, plan);
    flaky.storeUpdate = std::make_shared<FlakyStoreUpdate>(local.storeUpdate, plan);
    flaky.appAnalytics = std::make_shared<FlakyAppAnalytics>(local.appAnalytics, plan);
    flaky.connectivity = std::make_shared<FlakyConnectivity>(local.connectivity, plan);
    return flaky;
}

} // namespace Monkey
