/*
 * Runs one endless check loop, started with the scene and restarted by RetryNow. Each check ends
 * by showing or hiding the panel, and the clock hold is taken and dropped along with it.
 */
#include "game/network/InternetConnectionValidator.h"

#include "sdk/Services.h"

void InternetConnectionValidator::OnStart() {
    RetryNow();
}

void InternetConnectionValidator::RetryNow() {
    // Without this, each retry would add another loop beside the old one.
    _checkRoutine.Cancel();
    _checkRoutine = StartRoutine(CheckLoop());
}

Routine InternetConnectionValidator::CheckLoop() {
    while (true) {
        const Routine check = Check();
        co_await check;
        co_await RealSeconds{checkIntervalSeconds};
    }
}

Routine InternetConnectionValidator::Check() {
    Sdk::Connectivity& connectivity = Sdk::ConnectivitySdk();
    // No network at all settles the check without sending a probe.
    if (connectivity.Reach() == Sdk::Reachability::NotReachable) {
        ShowPanel();
        co_return;
    }
    const std::vector<std::string> urls = testUrls.empty() ? connectivity.ProbeAddresses() : testUrls;
    for (const std::string& url : urls) {
        ++_probesSent;
        // Released when the loop moves on or the routine ends, whatever the outcome.
        std::unique_ptr<Sdk::Probe> probe = connectivity.Head(url, probeTimeoutSeconds);
        Sdk::Probe::State state = probe->Poll();
        // Polls once a frame, so the game keeps running while the probe is pending.
        while (state == Sdk::Probe::State::Pending) {
            co_await NextFrame{};
            state = probe->Poll();
        }
        if (state == Sdk::Probe::State::Succeeded) {
            HidePanel();
            co_return;
        }
    }
    ShowPanel();
}

void InternetConnectionValidator::ShowPanel() {
    SceneObject* panel = noInternetPanel.Get();
    // A panel already showing keeps its present hold through repeated failures.
    if (!panel || panel->IsActiveSelf())
        return;
    _offlinePause.emplace();
    panel->SetActive(true);
}

void InternetConnectionValidator::HidePanel() {
    SceneObject* panel = noInternetPanel.Get();
    if (!panel || !panel->IsActiveSelf())
        return;
    panel->SetActive(false);
    _offlinePause.reset();
}
