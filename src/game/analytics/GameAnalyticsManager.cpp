/*
 * Initialises the service before sending the session start, either at once or, where authorization
 * is needed, when one of the listener's answers calls StartService.
 */
#include "game/analytics/GameAnalyticsManager.h"

#include "game/analytics/GameAnalyticsEvents.h"
#include "sdk/Services.h"

namespace Vantro::Analytics {

void GameAnalyticsManager::OnStart() {
    Sdk::GameAnalytics& sdk = Sdk::GameAnalyticsSdk();
    if (sdk.NeedsTrackingAuthorization())
        sdk.RequestTrackingAuthorization(*this);
    else
        StartService();
}

void GameAnalyticsManager::StartService() {
    Sdk::GameAnalyticsSdk().Initialize();
    GameAnalyticsEvents::SendSessionStart();
}

} // namespace Vantro::Analytics
