#pragma once

#include "game/Prelude.h"
#include "sdk/GameAnalytics.h"

namespace Vantro::Analytics {

/// Starts the game-analytics service when it starts, asking the player first where the platform wants that, and opens
/// the session.
class GameAnalyticsManager final : public Component, public Sdk::TrackingAuthorizationListener {
public:
    // Whatever the answer, the service starts: it only decides what the service may do.
    void OnTrackingNotDetermined() override { StartService(); }
    void OnTrackingRestricted() override { StartService(); }
    void OnTrackingDenied() override { StartService(); }
    void OnTrackingAuthorized() override { StartService(); }

private:
    void OnStart() override;
    static void StartService();
};

} // namespace Vantro::Analytics
