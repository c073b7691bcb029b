#pragma once

#include "sdk/Services.h"

#include <optional>
#include <string>
#include <vector>

namespace Testing {

/// A full-screen ad whose callbacks the test makes, on whichever thread it likes.
class ScriptedAd final : public Sdk::FullScreenAd {
public:
    Callbacks callbacks;
    std::function<void()> reward;
    bool canShow = true;
    bool isDestroyed = false;
    int shows = 0;
    std::string adapter;
    bool adapterThrows = false;

    void SetCallbacks(Callbacks value) override { callbacks = std::move(value); }
    bool CanShow() const override { return canShow && !isDestroyed && shows == 0; }
    void Show(std::function<void()> rewarded) override {
        ++shows;
        reward = std::move(rewarded);
    }
    void Destroy() override { isDestroyed = true; }
    std::string AdapterClassName() const override;
};

class ScriptedBanner final : public Sdk::BannerView {
public:
    Callbacks callbacks;
    Sdk::AdPosition position;
    float width = 0;
    bool isShown = false;
    int loads = 0;

    void SetCallbacks(Callbacks value) override { callbacks = std::move(value); }
    void Load() override { ++loads; }
    void Show() override { isShown = true; }
    void Hide() override { isShown = false; }
    void Destroy() override { isShown = false; }
    float WidthInPixels() const override { return isShown ? width : 0; }
    std::string AdapterClassName() const override { return ""; }
};

/// Advertising whose every answer the test scripts: it answers nothing by itself.
class ScriptedAds final : public Sdk::Ads {
public:
    struct Request {
        Sdk::FullScreenFormat format;
        std::string adUnit;
        LoadDone done;
        /// Game time of the request.
        double time = 0;
    };

    std::function<void()> initialized;
    std::vector<Request> loads;
    std::vector<std::shared_ptr<ScriptedBanner>> banners;

    void Initialize(std::function<void()> done) override { initialized = std::move(done); }
    void Load(Sdk::FullScreenFormat format, const std::string& adUnit, LoadDone done) override;
    std::shared_ptr<Sdk::BannerView> CreateBanner(const std::string& adUnit, Sdk::BannerSize size, float width,
                                                  Sdk::AdPosition position) override;

    /// The requests for one format, in order.
    std::vector<Request*> LoadsOf(Sdk::FullScreenFormat format);
    /// Answers the newest request of `format` with a fresh ad.
    std::shared_ptr<ScriptedAd> Fill(Sdk::FullScreenFormat format);
    /// Answers the newest request of `format` with an error of `code`.
    void Fail(Sdk::FullScreenFormat format, int code);
};

/// Consent that is given already, or never answers, or answers an update with an error from another thread.
class ScriptedConsent final : public Sdk::Consent {
public:
    bool canRequestAds = true;
    int updates = 0;
    std::optional<std::string> updateError;

    void RequestInfoUpdate(Done done) override;
    Sdk::ConsentStatus Status() const override { return Sdk::ConsentStatus::Required; }
    bool CanRequestAds() const override { return canRequestAds; }
    void LoadAndShowFormIfRequired(Done /*done*/) override {}
    void Reset() override { canRequestAds = false; }
};

/// Remembers what attribution was told. Main thread, but for Init and Start.
class ScriptedAttribution final : public Sdk::Attribution, private Sdk::PurchaseConnector {
public:
    std::atomic<bool> isInitialized = false;
    std::atomic<bool> isStarted = false;
    std::atomic<bool> connectorBuilt = false;
    std::vector<Sdk::AdRevenueRecord> revenue;

    void SetDebugLog(bool /*enabled*/) override {}
    void Init(const std::string&, const std::string&, Sdk::ConversionListener&) override { isInitialized = true; }
    void Start() override { isStarted = true; }
    bool IsStarted() const override { return isStarted; }
    void LogAdRevenue(const Sdk::AdRevenueRecord& record) override { revenue.push_back(record); }
    Sdk::PurchaseConnector& Purchases() override { return *this; }

private:
    void Init(Sdk::PurchaseValidationListener&, Sdk::PurchaseStore) override {}
    void SetStoreKitVersion(Sdk::StoreKitVersion) override {}
    void SetAutoLogPurchaseRevenue(Sdk::AutoLogPurchaseRevenue, Sdk::AutoLogPurchaseRevenue) override {}
    void SetPurchaseRevenueValidationListeners(bool) override {}
    void SetPurchaseRevenueDataSource(Sdk::PurchaseDataSource&) override {}
    void Build() override { connectorBuilt = true; }
    void StartObservingTransactions() override {}
};

/// A referrer that answers when the test says, from a thread of its own.
class ScriptedReferrer final : public Sdk::InstallReferrer {
public:
    Done done;
    void GetReferrer(Done value) override { done = std::move(value); }
    /// Answers from another thread and waits for it.
    void AnswerFromAnotherThread(std::optional<std::string> error, std::string referrer);
};

} // namespace Testing
