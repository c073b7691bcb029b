/*
 * Declares the game-analytics provider that drops events until Initialize has run and then passes
 * them on as records to a log it shares.
 */
#pragma once

#include "sdk/AnalyticsLog.h"
#include "sdk/GameAnalytics.h"

#include <memory>

namespace Sdk {

/// Writes each event to the analytics log, on this machine only. It never needs to ask about tracking.
class LocalGameAnalytics final : public GameAnalytics {
public:
    explicit LocalGameAnalytics(std::shared_ptr<AnalyticsLog> log);

    bool NeedsTrackingAuthorization() const override { return false; }
    void RequestTrackingAuthorization(TrackingAuthorizationListener& listener) override;
    void Initialize() override;
    bool IsInitialized() const override { return _isInitialized; }

    void SendDesignEvent(std::string_view id, std::optional<float> value) override;
    void SendProgressionEvent(ProgressionStatus status, std::string_view progression,
                              std::optional<int> score) override;
    void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement,
                     std::optional<AdError> error) override;

private:
    // True once Initialize has run. Otherwise it logs a warning that names `what`, and the caller
    // must drop the event.
    bool Accepts(std::string_view what) const;

    std::shared_ptr<AnalyticsLog> _log;
    // Not atomic, so calls from several threads need ordering from outside.
    bool _isInitialized = false;
};

} // namespace Sdk
