#pragma once

#include "game/shell/SoleInstance.h"
#include "sdk/Attribution.h"

#include <atomic>
#include <string>

/// The bridge to the install-attribution service. At start it asks the store where the install came from and, unless
/// it was organic and organic installs are skipped, starts attribution. For the whole run it forwards the ad revenue.
class AttributionAdAndIAPCallbacks final : public SoleInstance<AttributionAdAndIAPCallbacks>,
                                           public Sdk::ConversionListener,
                                           public Sdk::PurchaseValidationListener,
                                           public Sdk::PurchaseDataSource {
public:
    /// The store the purchase connector reports to.
    static constexpr Sdk::PurchaseStore CURRENT_STORE = Sdk::PurchaseStore::Android;

    /// The attribution service's key for this app; a local value in this build.
    std::string attributionDevKey;
    /// The app's id in the other platform's store.
    std::string iosAppId = "123456789";
    /// Starts no attribution, and forwards no revenue, for installs that came from the store's own listing.
    bool skipOrganicUsers = true;
    /// Sets the purchase connector up.
    bool enablePurchaseTracking = false;
    /// Set once, when the referrer says the install was organic. The referrer answers on a thread of its own.
    std::atomic<bool> isOrganicUser = false;

    /// Forwards one paid impression; main thread.
    static void LogAdRevenue(const std::string& network, const std::string& adUnitId, const std::string& adFormat,
                             const std::string& currency, double revenue);

    /// Handles the install referrer's answer, on whatever thread it comes.
    void OnReferrer(const std::optional<std::string>& error, const std::string& referrer);

    void OnConversionDataSuccess(const std::string& /*data*/) override {}
    void OnConversionDataFail(const std::string& /*error*/) override {}
    void OnAppOpenAttribution(const std::string& /*data*/) override {}
    void OnAppOpenAttributionFailure(const std::string& /*error*/) override {}
    void OnPurchaseRevenueValidationInfo(const std::string& /*info*/) override {}
    void OnPurchaseRevenueError(const std::string& /*error*/) override {}
    Parameters PurchaseRevenueAdditionalParameters(Sdk::StoreKitVersion version, int productCount,
                                                   int transactionCount) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void InitPurchaseConnector();

    struct Link;

    /// Shared with the referrer's callback, so that an answer after this component is gone finds it gone.
    std::shared_ptr<Link> _link;
};
