#pragma once

#include "game/shell/Singleton.h"

#include <atomic>
#include <memory>

namespace Vantro::Analytics {

/// Starts the app-analytics service when it starts: once its dependencies are found, collection is switched on.
class AppAnalyticsManager final : public Singleton<AppAnalyticsManager> {
public:
    /// True once the service has found its dependencies. Any thread may read it.
    bool IsAppAnalyticsReady() const { return *_isReady; }

private:
    void OnStart() override;

    /// The check finishes on a worker thread, perhaps after this component is gone, so the flag is shared with it.
    std::shared_ptr<std::atomic<bool>> _isReady = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Vantro::Analytics
