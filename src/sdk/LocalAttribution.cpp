/*
 * Turns attribution calls into records in the shared analytics log, and answers install-referrer
 * and store-update questions with fixed results. The attribution methods write to the log
 * directly, while the referrer and update answers are posted to each object's own CallbackThread,
 * which then runs the caller's callback.
 */
#include "sdk/LocalAttribution.h"

#include <nlohmann/json.hpp>

namespace Sdk {

LocalAttribution::LocalAttribution(std::shared_ptr<AnalyticsLog> log) : _log(std::move(log)) {}

void LocalAttribution::Init(const std::string& /*devKey*/, const std::string& appId, ConversionListener& /*listener*/) {
    _isInitialized = true;
    _log->Write({{"kind", "attribution"}, {"event", "init"}, {"app", appId}});
}

void LocalAttribution::Start() {
    // The exchange lets one caller through even when several race, so a single start record is
    // written. A Start before Init returns without setting the flag, so it can be repeated once
    // Init has run.
    if (!_isInitialized || _isStarted.exchange(true))
        return;
    _log->Write({{"kind", "attribution"}, {"event", "start"}});
}

void LocalAttribution::LogAdRevenue(const AdRevenueRecord& record) {
    _log->Write({{"kind", "ad_revenue"},
                 {"network", record.monetizationNetwork},
                 {"mediation", record.mediationNetwork},
                 {"currency", record.currency},
                 {"revenue", record.revenue},
                 {"parameters", record.additionalParameters}});
}

void LocalAttribution::Init(PurchaseValidationListener& /*listener*/, PurchaseStore /*store*/) {}

void LocalAttribution::StartObservingTransactions() {
    _log->Write({{"kind", "attribution"}, {"event", "purchases"}});
}

void LocalInstallReferrer::GetReferrer(Done done) {
    // The callback is tested inside the posted task, since calling an empty std::function would
    // throw there.
    _worker.Post([done = std::move(done)] {
        if (done)
            done(std::nullopt, Referrer);
    });
}

void LocalStoreUpdate::RequestUpdateInfo(std::function<void(bool, UpdateAvailability)> done) {
    _worker.Post([done = std::move(done)] {
        if (done)
            done(true, UpdateAvailability::NotAvailable);
    });
}

void LocalStoreUpdate::StartImmediateUpdate(std::function<void(bool)> done) {
    _worker.Post([done = std::move(done)] {
        if (done)
            done(false);
    });
}

} // namespace Sdk
