#include "sdk/Services.h"

#include "sdk/LocalAppAnalytics.h"
#include "sdk/LocalGameAnalytics.h"

#include <thread>

namespace Sdk {
namespace {

/// Stands in where no service is installed, as in programs that never start the game.
class DiscardingGameAnalytics final : public GameAnalytics {
public:
    bool NeedsTrackingAuthorization() const override { return false; }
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
        std::jthread{[done = std::move(done)] { done(DependencyStatus::UnavailableMissing); }};
    }
    void SetCollectionEnabled(bool /*enabled*/) override {}
    bool IsCollectionEnabled() const override { return false; }
};

Services& Installed() {
    static Services services{std::make_shared<DiscardingGameAnalytics>(), std::make_shared<DiscardingAppAnalytics>()};
    return services;
}

} // namespace

Services Services::Local(const std::filesystem::path& dataFolder) {
    const auto log = std::make_shared<AnalyticsLog>(dataFolder / AnalyticsFileName);
    return {std::make_shared<LocalGameAnalytics>(log), std::make_shared<LocalAppAnalytics>(log)};
}

void Services::Install(Services services) {
    Services& installed = Installed();
    if (services.gameAnalytics)
        installed.gameAnalytics = std::move(services.gameAnalytics);
    else
        installed.gameAnalytics = std::make_shared<DiscardingGameAnalytics>();
    if (services.appAnalytics)
        installed.appAnalytics = std::move(services.appAnalytics);
    else
        installed.appAnalytics = std::make_shared<DiscardingAppAnalytics>();
}

const Services& Services::Current() {
    return Installed();
}

} // namespace Sdk
