#pragma once

#include "sdk/AppAnalytics.h"
#include "sdk/GameAnalytics.h"

#include <filesystem>
#include <memory>

namespace Sdk {

/// The outside services the game talks to. The program installs them before the first scene loads.
struct Services {
    std::shared_ptr<GameAnalytics> gameAnalytics;
    std::shared_ptr<AppAnalytics> appAnalytics;

    /// The providers that do their work on this machine, recording into `dataFolder`.
    static Services Local(const std::filesystem::path& dataFolder);

    /// Makes `services` the current ones; a slot left empty gets a provider that drops everything.
    static void Install(Services services);
    /// Those installed, or providers that drop everything before the first Install.
    static const Services& Current();
};

/// The file the local analytics providers write to, within a data folder.
inline constexpr const char* AnalyticsFileName = "analytics.jsonl";

inline GameAnalytics& GameAnalyticsSdk() {
    return *Services::Current().gameAnalytics;
}

inline AppAnalytics& AppAnalyticsSdk() {
    return *Services::Current().appAnalytics;
}

} // namespace Sdk
