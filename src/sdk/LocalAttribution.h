/*
 * Declares three local providers: one logs attribution calls, and the other two give fixed answers
 * about where the install came from and whether an update exists. LocalAttribution is also its own
 * purchase connector, so purchase calls reach the same object and the same log.
 */
#pragma once

#include "sdk/AnalyticsLog.h"
#include "sdk/Attribution.h"
#include "sdk/CallbackThread.h"
#include "sdk/StoreUpdate.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Sdk {

/// Records attribution in the analytics log, on this machine only. Any thread.
class LocalAttribution final : public Attribution, private PurchaseConnector {
public:
    explicit LocalAttribution(std::shared_ptr<AnalyticsLog> log);

    void SetDebugLog(bool enabled) override { _isDebugLogging = enabled; }
    void Init(const std::string& devKey, const std::string& appId, ConversionListener& listener) override;
    void Start() override;
    bool IsStarted() const override { return _isStarted; }
    void LogAdRevenue(const AdRevenueRecord& record) override;
    // The base is private, so outside code cannot convert to it and gets the connector here. The
    // reference is to this object and lives no longer than it does.
    PurchaseConnector& Purchases() override { return *this; }

private:
    // Told apart from the public Init by its parameters. It leaves `_isInitialized` alone, so it
    // does not make Start possible.
    void Init(PurchaseValidationListener& listener, PurchaseStore store) override;
    void SetStoreKitVersion(StoreKitVersion /*version*/) override {}
    void SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenue /*first*/, AutoLogPurchaseRevenue /*second*/) override {}
    void SetPurchaseRevenueValidationListeners(bool /*enabled*/) override {}
    void SetPurchaseRevenueDataSource(PurchaseDataSource& /*source*/) override {}
    void Build() override {}
    void StartObservingTransactions() override;

    std::shared_ptr<AnalyticsLog> _log;
    std::atomic<bool> _isDebugLogging = false;
    std::atomic<bool> _isInitialized = false;
    // Goes from false to true once, in Start, and is never cleared.
    std::atomic<bool> _isStarted = false;
};

/// Every install of this build comes from the store's own listing.
class LocalInstallReferrer final : public InstallReferrer {
public:
    // Percent-encoded as in a URL: %20 is a space, so the source reads "(not set)".
    static constexpr const char* Referrer = "utm_source=(not%20set)&utm_medium=organic";
    void GetReferrer(Done done) override;

private:
    CallbackThread _worker;
};

/// There is never a newer version.
class LocalStoreUpdate final : public StoreUpdate {
public:
    void RequestUpdateInfo(std::function<void(bool, UpdateAvailability)> done) override;
    void StartImmediateUpdate(std::function<void(bool)> done) override;

private:
    CallbackThread _worker;
};

} // namespace Sdk
