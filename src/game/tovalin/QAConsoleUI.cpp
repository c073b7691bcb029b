/*
 * Wires the buttons of the testers' panel to handlers that log the press and then call the ad
 * service, the preferences, the consent SDK or the update service. The handlers look their service
 * up at each press and keep no pointer to it, so the panel also runs where a service is absent.
 * Results come back as log lines, while the status text is rebuilt from the live services by a
 * timer started in OnStart.
 */
#include "game/tovalin/QAConsoleUI.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/tovalin/AdConsent.h"
#include "game/tovalin/AdService.h"
#include "game/tovalin/AgeGate.h"
#include "game/tovalin/AppUpdateService.h"
#include "game/tovalin/QALog.h"
#include "sdk/Services.h"

#include <fmt/core.h>

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

void QAConsoleUI::OnStart() {
    Connect(btnShowBannerTop, &QAConsoleUI::ShowBannerTop);
    Connect(btnHideBanner, &QAConsoleUI::HideBanner);
    Connect(btnShowMREC, &QAConsoleUI::ShowMREC);
    Connect(btnHideMREC, &QAConsoleUI::HideMREC);
    Connect(btnShowInterstitial, &QAConsoleUI::ShowInterstitial);
    Connect(btnShowRewarded, &QAConsoleUI::ShowRewarded);
    Connect(btnResetSaves, &QAConsoleUI::ResetSaves);
    Connect(btnResetConsent, &QAConsoleUI::ResetConsent);
    Connect(btnCheckUpdate, &QAConsoleUI::CheckUpdate);
    // The service has to exist by now for these three events to be logged; the button handlers, in
    // contrast, look for it at each press.
    if (AdService* service = AdService::Instance()) {
        // Kept by the console, so they end with it rather than log into a service that outlives it.
        Keep(service->OnInterstitialClosed.Subscribe([] { QALog::Log("Interstitial closed"); }));
        Keep(service->OnRewardedClosed.Subscribe([] { QALog::Log("Rewarded closed"); }));
        Keep(service->OnUserEarnedReward.Subscribe([] { QALog::Log("User earned reward"); }));
    }
    // With the present intervals the text refreshes at about 0.5, 1.5 and 2.5 game seconds, and so
    // on.
    After(FirstStateUpdate, [this] {
        UpdateState();
        Every(StateUpdateInterval, [this] { UpdateState(); });
    });
}

// A button left unset gets no subscription, and its action simply can't be started from the panel.
void QAConsoleUI::Connect(const Handle<Button>& button, void (QAConsoleUI::*action)()) {
    if (Button* target = button.Get())
        Keep(target->OnClick.Subscribe([this, action] { (this->*action)(); }));
}

// Without an ad service both ready lines read False, the same as for ads that are not loaded. The
// age group is shown as the raw stored string.
std::string QAConsoleUI::StateText() {
    const AdService* service = AdService::Instance();
    Preferences& preferences = Preferences::Get();
    const std::string ageGroup =
        preferences.HasKey(AgeGatePopup::Key) ? preferences.GetString(AgeGatePopup::Key) : "(not selected)";
    return fmt::format("Consent CanRequestAds: {}\nInterstitial ready: {}\nRewarded ready: {}\nAge group: {}",
                       TrueFalse(Sdk::ConsentSdk().CanRequestAds()),
                       TrueFalse(service && service->CanShowInterstitial()),
                       TrueFalse(service && service->CanShowRewarded()), ageGroup);
}

void QAConsoleUI::UpdateState() {
    if (Text* label = stateText.Get())
        label->text = StateText();
}

void QAConsoleUI::ShowBannerTop() {
    QALog::Log("Show Banner (Top)");
    if (AdService* service = AdService::Instance())
        service->ShowBanner(Sdk::AdPosition::Top);
}

void QAConsoleUI::HideBanner() {
    QALog::Log("Hide Banner");
    if (AdService* service = AdService::Instance())
        service->HideBanner();
}

void QAConsoleUI::ShowMREC() {
    QALog::Log("Show MREC (BottomRight)");
    if (AdService* service = AdService::Instance())
        service->ShowMREC(Sdk::AdPosition::BottomRight);
}

void QAConsoleUI::HideMREC() {
    QALog::Log("Hide MREC");
    if (AdService* service = AdService::Instance())
        service->HideMREC();
}

void QAConsoleUI::ShowInterstitial() {
    QALog::Log("Try Show Interstitial");
    AdService* service = AdService::Instance();
    if (!service) {
        QALog::Log("AdService == null");
        return;
    }
    // This check only adds a log line. The service is asked to show the ad either way, so testers
    // also see how it treats a request at the wrong moment.
    if (!service->CanShowInterstitial())
        QALog::Log("Interstitial not ready or cooldown");
    service->ShowInterstitial();
}

void QAConsoleUI::ShowRewarded() {
    QALog::Log("Try Show Rewarded");
    AdService* service = AdService::Instance();
    if (!service) {
        QALog::Log("AdService == null");
        return;
    }
    if (!service->CanShowRewarded())
        QALog::Log("Rewarded not ready");
    service->ShowRewarded();
}

void QAConsoleUI::ResetSaves() {
    QALog::Log("Reset Saves (age_gate etc.)");
    // Only the age group's key is deleted; other preferences stay. The status then reads "(not
    // selected)" from its next refresh.
    Preferences::Get().DeleteKey(AgeGatePopup::Key);
    Preferences::Get().Save();
}

void QAConsoleUI::ResetConsent() {
    QALog::Log("Reset consent and re-request");
    // The reset comes before the lookup, so consent is forgotten even when the scene has no
    // AdConsent to ask for it again.
    Sdk::ConsentSdk().Reset();
    AdConsent* consent = Scene::Get().Find<AdConsent>();
    if (!consent) {
        QALog::Log("AdConsent not found in scene");
        return;
    }
    // The callback captures nothing, so it may run after this console is gone. A missing or empty
    // error counts as success, and the resulting permission is logged in both cases.
    consent->GatherConsent([](const std::optional<std::string>& error) {
        if (error && !error->empty())
            QALog::Log("[Consent] " + *error);
        QALog::Log(fmt::format("Consent CanRequestAds={}", TrueFalse(Sdk::ConsentSdk().CanRequestAds())));
    });
}

void QAConsoleUI::CheckUpdate() {
    QALog::Log("CheckForUpdate()");
    if (AppUpdateService* service = Scene::Get().Find<AppUpdateService>())
        service->CheckForUpdate();
    else
        QALog::Log("AppUpdateService not found");
}
