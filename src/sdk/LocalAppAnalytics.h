#pragma once

#include "sdk/AnalyticsLog.h"
#include "sdk/AppAnalytics.h"

#include <atomic>
#include <memory>
#include <thread>

namespace Sdk {

/// Notes in the analytics log when collection is switched. Its one dependency is a log file it can write to.
class LocalAppAnalytics final : public AppAnalytics {
public:
    explicit LocalAppAnalytics(std::shared_ptr<AnalyticsLog> log);
    /// Waits for a check that is still running.
    ~LocalAppAnalytics() override;

    void CheckAndFixDependencies(DependencyCallback done) override;
    void SetCollectionEnabled(bool enabled) override;
    bool IsCollectionEnabled() const override { return _isCollectionEnabled; }

private:
    DependencyStatus Check() const;

    std::shared_ptr<AnalyticsLog> _log;
    std::atomic<bool> _isCollectionEnabled = false;
    std::jthread _worker;
};

} // namespace Sdk
