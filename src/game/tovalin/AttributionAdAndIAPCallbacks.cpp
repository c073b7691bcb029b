/*
 * Starts attribution once the install referrer is known, and forwards ad revenue to it. OnCreate
 * asks for the referrer, OnReferrer decides from the answer whether this is an organic user, and
 * unless such users are skipped it initializes the service, sets up the purchase connector and
 * starts. The same two flags later hold back ad revenue in LogAdRevenue.
 */
#include "game/tovalin/AttributionAdAndIAPCallbacks.h"

#include "engine/core/Log.h"
#include "sdk/Services.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

// Written in lower case because the referrer is lowered before the search, so "UTM_Medium=Organic"
// matches as well.
constexpr std::string_view OrganicMarker = "utm_medium=organic";

std::string ToLower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// Shared between the component and the referrer callback, which may outlive it. The callback holds
// the mutex for the whole of OnReferrer, so OnDestroy waits for a running one, and a later one
// finds `self` null and does nothing.
struct AttributionAdAndIAPCallbacks::Link {
    std::mutex mutex;
    AttributionAdAndIAPCallbacks* self = nullptr;
};

void AttributionAdAndIAPCallbacks::OnCreate() {
    if (!RegisterOrDestroyObject())
        return;
    Object().KeepAcrossScenes();
    Log::Info("[Attribution] Awake, skipOrganicUsers={}", skipOrganicUsers ? "True" : "False");
    _link = std::make_shared<Link>();
    _link->self = this;
    Sdk::InstallReferrerSdk().GetReferrer(
        [link = _link](const std::optional<std::string>& error, const std::string& referrer) {
            const std::lock_guard lock{link->mutex};
            if (link->self)
                link->self->OnReferrer(error, referrer);
        });
}

void AttributionAdAndIAPCallbacks::OnDestroy() {
    // A later copy never made a link, as its OnCreate returned early.
    if (!_link)
        return;
    const std::lock_guard lock{_link->mutex};
    _link->self = nullptr;
}

// Runs inside the referrer callback, with the link's mutex held. An error or an empty referrer
// leaves isOrganicUser as it was, so attribution normally starts in those cases too.
void AttributionAdAndIAPCallbacks::OnReferrer(const std::optional<std::string>& error, const std::string& referrer) {
    if (error) {
        Log::Info("[Attribution] InstallReferrer error: {}", *error);
    } else {
        Log::Info("[Attribution] InstallReferrer={}", referrer);
        if (!referrer.empty() && ToLower(referrer).find(OrganicMarker) != std::string::npos)
            isOrganicUser = true;
    }
    if (skipOrganicUsers && isOrganicUser) {
        Log::Info("[Attribution] Органический пользователь - Attribution не будет инициализирован.");
        return;
    }
    Log::Info("[Attribution] InitAttribution");
    Sdk::Attribution& attribution = Sdk::AttributionSdk();
    attribution.SetDebugLog(false);
    attribution.Init(attributionDevKey, iosAppId, *this);
    // The connector is set up after Init and before Start. With purchase tracking off it returns
    // early and attribution still starts.
    InitPurchaseConnector();
    attribution.Start();
}

void AttributionAdAndIAPCallbacks::InitPurchaseConnector() {
    if (!enablePurchaseTracking) {
        Log::Info("[Attribution] Purchase tracking disabled — skipping PurchaseConnector.");
        return;
    }
    Log::Info("[Attribution] InitPurchaseConnector");
    Sdk::PurchaseConnector& connector = Sdk::AttributionSdk().Purchases();
    connector.Init(*this, CURRENT_STORE);
    connector.SetStoreKitVersion(Sdk::StoreKitVersion::Second);
    connector.SetAutoLogPurchaseRevenue(Sdk::AutoLogPurchaseRevenue::InAppPurchases,
                                        Sdk::AutoLogPurchaseRevenue::AutoRenewableSubscriptions);
    connector.SetPurchaseRevenueValidationListeners(true);
    connector.SetPurchaseRevenueDataSource(*this);
    // Build comes after all the settings above, and observing starts on the built connector.
    connector.Build();
    connector.StartObservingTransactions();
    Log::Info("[Attribution] Purchase Connector initialized successfully");
}

void AttributionAdAndIAPCallbacks::LogAdRevenue(const std::string& network, const std::string& adUnitId,
                                                const std::string& adFormat, const std::string& currency,
                                                double revenue) {
    // Static, so it may be called with no live instance; the revenue is then logged, as there are
    // no flags to hold it back.
    const AttributionAdAndIAPCallbacks* instance = Instance();
    if (instance && instance->skipOrganicUsers && instance->isOrganicUser) {
        Log::Info("[Attribution] Органика — пропускаем AdRevenue лог");
        return;
    }
    Log::Info("[Attribution] LogAdRevenue");
    Sdk::AttributionSdk().LogAdRevenue(
        {network, Sdk::Attribution::OwnMediation, currency, revenue, {{"ad_unit", adUnitId}, {"ad_type", adFormat}}});
}

Sdk::PurchaseDataSource::Parameters
AttributionAdAndIAPCallbacks::PurchaseRevenueAdditionalParameters(Sdk::StoreKitVersion version, int productCount,
                                                                  int transactionCount) {
    // Any version other than First is reported as "2.0". For First with 2 products and 1
    // transaction the map holds "1.0", "sk1_value", "2" and "1".
    const bool isFirst = version == Sdk::StoreKitVersion::First;
    return {{"storekit_version", isFirst ? "1.0" : "2.0"},
            {"additional_param", isFirst ? "sk1_value" : "sk2_value"},
            {"product_count", std::to_string(productCount)},
            {"transaction_count", std::to_string(transactionCount)}};
}
