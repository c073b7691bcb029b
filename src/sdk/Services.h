#pragma once

#include "sdk/Ads.h"
#include "sdk/AppAnalytics.h"
#include "sdk/Attribution.h"
#include "sdk/Connectivity.h"
#include "sdk/Consent.h"
#include "sdk/GameAnalytics.h"
#include "sdk/LocalAds.h"
#include "sdk/LocalConsent.h"
#include "sdk/StoreUpdate.h"

#include <filesystem>
#include <memory>

namespace Sdk {

/// The outside services the game talks to. The program installs them before the first scene loads.
struct Services {
    std::shared_ptr<GameAnalytics> gameAnalytics;
    std::shared_ptr<AppAnalytics> appAnalytics;
    std::shared_ptr<Ads> ads;
    std::shared_ptr<Consent> consent;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<InstallReferrer> installReferrer;
    std::shared_ptr<StoreUpdate> storeUpdate;
    std::shared_ptr<Connectivity> connectivity;

    /// The screens the local providers draw on.
    struct Screens {
        std::shared_ptr<HouseAdPresenter> houseAds;
        std::shared_ptr<ConsentPresenter> consentForm;
    };

    /// The providers that do their work on this machine, recording into `dataFolder`. Built with VANTRO_ONLINE, the
    /// connectivity check probes the real network instead.
    static Services Local(const std::filesystem::path& dataFolder, Screens screens = {});

    /// Makes `services` the current ones. An analytics slot left empty gets a provider that drops everything; any
    /// other gets its local provider, with no screens to draw on.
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

inline Ads& AdsSdk() {
    return *Services::Current().ads;
}

inline Consent& ConsentSdk() {
    return *Services::Current().consent;
}

inline Attribution& AttributionSdk() {
    return *Services::Current().attribution;
}

inline InstallReferrer& InstallReferrerSdk() {
    return *Services::Current().installReferrer;
}

inline StoreUpdate& StoreUpdateSdk() {
    return *Services::Current().storeUpdate;
}

inline Connectivity& ConnectivitySdk() {
    return *Services::Current().connectivity;
}

} // namespace Sdk
