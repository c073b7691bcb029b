#include "game/analytics/AppAnalyticsManager.h"

#include "engine/core/Log.h"
#include "sdk/Services.h"

namespace Vantro::Analytics {

void AppAnalyticsManager::OnStart() {
    Sdk::AppAnalytics& sdk = Sdk::AppAnalyticsSdk();
    // The service outlives its own callback, so it can be reached from there without holding it.
    sdk.CheckAndFixDependencies([&sdk, isReady = _isReady](Sdk::DependencyStatus status) {
        if (status != Sdk::DependencyStatus::Available) {
            Log::Error("[AppAnalyticsManager] Не удалось инициализировать AppAnalytics: {}", Sdk::ToString(status));
            return;
        }
        *isReady = true;
        sdk.SetCollectionEnabled(true);
        Log::Info("[AppAnalyticsManager] AppAnalytics успешно инициализирован!");
    });
}

} // namespace Vantro::Analytics
