#include "game/analytics/AppAnalyticsManager.h"

#include "engine/core/Log.h"
#include "sdk/Services.h"

namespace Vantro::Analytics {

void AppAnalyticsManager::OnStart() {
    const std::shared_ptr<Sdk::AppAnalytics>& sdk = Sdk::Services::Current().appAnalytics;
    // Weak, as the service keeps the worker that runs this, and must not be freed on it.
    sdk->CheckAndFixDependencies([weakSdk = std::weak_ptr{sdk}, isReady = _isReady](Sdk::DependencyStatus status) {
        if (status != Sdk::DependencyStatus::Available) {
            Log::Error("[AppAnalyticsManager] Не удалось инициализировать AppAnalytics: {}", Sdk::ToString(status));
            return;
        }
        *isReady = true;
        if (const auto sdk = weakSdk.lock())
            sdk->SetCollectionEnabled(true);
        Log::Info("[AppAnalyticsManager] AppAnalytics успешно инициализирован!");
    });
}

} // namespace Vantro::Analytics
