#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Sdk {

/// What the install-attribution service tells about the install; every answer carries one text.
class ConversionListener {
public:
    virtual void OnConversionDataSuccess(const std::string& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& data) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;

protected:
    ~ConversionListener() = default;
};

/// One paid impression, for the attribution service.
struct AdRevenueRecord {
    std::string monetizationNetwork;
    /// The mediation that served it: always the advertising service's own.
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0;
    std::map<std::string, std::string> additionalParameters;
};

enum class PurchaseStore { Android };
enum class StoreKitVersion { First, Second };
enum class AutoLogPurchaseRevenue { InAppPurchases, AutoRenewableSubscriptions };

/// What the purchase connector asks about a purchase: its products and transactions, and the parameters to add.
class PurchaseDataSource {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual Parameters PurchaseRevenueAdditionalParameters(StoreKitVersion version, int productCount,
                                                           int transactionCount) = 0;

protected:
    ~PurchaseDataSource() = default;
};

/// The purchase connector's validation answers.
class PurchaseValidationListener {
public:
    virtual void OnPurchaseRevenueValidationInfo(const std::string& info) = 0;
    virtual void OnPurchaseRevenueError(const std::string& error) = 0;

protected:
    ~PurchaseValidationListener() = default;
};

/// Reports store purchases to the attribution service.
class PurchaseConnector {
public:
    virtual ~PurchaseConnector() = default;
    virtual void Init(PurchaseValidationListener& listener, PurchaseStore store) = 0;
    virtual void SetStoreKitVersion(StoreKitVersion version) = 0;
    virtual void SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenue first, AutoLogPurchaseRevenue second) = 0;
    virtual void SetPurchaseRevenueValidationListeners(bool enabled) = 0;
    virtual void SetPurchaseRevenueDataSource(PurchaseDataSource& source) = 0;
    virtual void Build() = 0;
    virtual void StartObservingTransactions() = 0;
};

/// The install-attribution service. Any thread.
class Attribution {
public:
    /// The value of `AdRevenueRecord::mediationNetwork` for the advertising service the game uses.
    static constexpr const char* OwnMediation = "tovalin_mediation";

    virtual ~Attribution() = default;
    virtual void SetDebugLog(bool enabled) = 0;
    /// The listener must outlive the service's use.
    virtual void Init(const std::string& devKey, const std::string& appId, ConversionListener& listener) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
    virtual PurchaseConnector& Purchases() = 0;
};

/// The store's record of where the install came from.
class InstallReferrer {
public:
    /// Called once, on any thread, with an error or with the referrer text.
    using Done = std::function<void(std::optional<std::string> error, std::string referrer)>;

    virtual ~InstallReferrer() = default;
    virtual void GetReferrer(Done done) = 0;
};

} // namespace Sdk
