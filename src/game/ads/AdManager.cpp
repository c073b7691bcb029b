/*
 * Decides when ads are shown and turns their outcomes into analytics and reward events. A pacing
 * loop tries an interstitial once the cooldown has run out, after a countdown if a panel is set.
 * Rewarded ads start in ShowRewardedAd and are remembered by the service's show number until they
 * are either paid or judged closed early. The service's callbacks arrive only after
 * InitializeAdManager has subscribed to them.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/abilities/AbilityType.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/shell/GameManager.h"
#include "game/tovalin/AdService.h"
#include "game/ui/RuntimeText.h"
#include "game/ui/UIManager.h"

#include <fmt/core.h>

#include <cmath>

using Vantro::Analytics::GameAnalyticsEvents;
namespace RewardBand = Vantro::Abilities::RewardBand;

namespace {

constexpr const char* AutoInterstitialPlacement = "auto_interstitial";
constexpr const char* ClosedEarlySuffix = "_closed_early";

} // namespace

// A reward id is the start of its band plus the number of the ability, and a band ends just before
// start + Width. An id in neither band is written out as a plain number after "reward_id_".
std::string AdManager::PlacementFor(int rewardID) {
    using Vantro::Abilities::AbilityType;
    const auto band = [rewardID](int start, const char* prefix) -> std::optional<std::string> {
        if (rewardID < start || rewardID >= start + RewardBand::Width)
            return std::nullopt;
        return fmt::format("{}_{}", prefix, ToString(AbilityType(rewardID - start)));
    };
    if (auto name = band(RewardBand::AddCharge, "AddCharge"))
        return *name;
    if (auto name = band(RewardBand::UseAbility, "UseAbility"))
        return *name;
    return fmt::format("reward_id_{}", rewardID);
}

// Listeners for finished rewards are dropped whenever a scene unloads, so that none belonging to
// the old scene is called in the next.
void AdManager::OnCreate() {
    // Registered by the first Instance() rather than here, as the ad service may ask for it first.
    _unloaded = Scene::Get().OnUnloaded.Subscribe([this] { OnRewardedAdCompletedEvent.Clear(); });
}

void AdManager::OnDestroy() {
    _unloaded.Reset();
    // The service's callbacks lead to this object, so they must not outlive it.
    Unsubscribe();
}

void AdManager::Unsubscribe() {
    _serviceSubscriptions.clear();
}

void AdManager::InitializeAdManager() {
    AdService* service = AdService::Instance();
    if (!service) {
        Log::Warning("[AdManager] AdService.Instance == null at InitializeAdManager().");
        return;
    }
    // Earlier subscriptions are dropped first, so that a second call does not have every callback
    // handled twice.
    Unsubscribe();
    _serviceSubscriptions.push_back(service->OnInterstitialClosed.Subscribe(*this, &AdManager::OnInterstitialClosed));
    _serviceSubscriptions.push_back(service->OnUserEarnedReward.Subscribe(*this, &AdManager::OnUserEarnedReward));
    _serviceSubscriptions.push_back(service->OnRewardedClosed.Subscribe(*this, &AdManager::OnRewardedClosed));
    ToggleBanner(true);
}

void AdManager::ToggleBanner(bool show) {
    AdService* service = AdService::Instance();
    if (!service)
        return;
    if (show)
        service->ShowBanner(Sdk::AdPosition::TopRight);
    else
        service->HideBanner();
    if (EventManager* bus = Bus())
        bus->OnBannerToggled.Raise(show);
}

void AdManager::TryStartAutoInterstitial() {
    // The exchange turns away later calls, which would start a second loop beside the first. The
    // first ad, too, waits a full interval.
    if (std::exchange(autoInterstitialStarted, true))
        return;
    interstitialCooldown = Time::Now() + interstitialInterval;
    StartRoutine(Pacing());
}

void AdManager::ResetInterstitialCooldown() {
    interstitialCooldown = Time::Now() + interstitialInterval;
}

Routine AdManager::Pacing() {
    while (true) {
        AdService* service = AdService::Instance();
        if (Time::Now() >= interstitialCooldown && service && service->CanShowInterstitial() && !IsPlayerBusy()) {
            if (interstitialUIPanel) {
                const Routine countdown = Countdown();
                // Waiting here keeps the loop from starting another countdown while one is on
                // screen.
                co_await countdown;
            } else {
                AttemptShow();
            }
        }
        co_await RealSeconds{PacingCheckInterval};
    }
}

bool AdManager::IsPlayerBusy() {
    // A due ad waits for the window to close rather than being dropped: the pacing looks again every half second.
    const UI::UIManager* manager = UI::UIManager::Instance();
    const UI::UIWindow* window = manager ? manager->GetCurrentWindow() : nullptr;
    return window && window->HoldsBackInterstitials();
}

Routine AdManager::Countdown() {
    // Released however the countdown ends, also when its routine is cut short.
    struct Release {
        std::optional<PauseHold>& hold;
        ~Release() { hold.reset(); }
    };
    _countdownPause.emplace();
    const Release release{_countdownPause};
    if (SceneObject* panel = interstitialUIPanel.Get())
        panel->SetActive(true);
    float remaining = countdownInterToShow;
    while (remaining > 0) {
        SetCountdownText(remaining);
        co_await NextFrame{};
        // Counted in real time, because the countdown itself holds the game paused.
        remaining -= Time::RealDelta();
    }
    if (SceneObject* panel = interstitialUIPanel.Get())
        panel->SetActive(false);
    // The pause is let go before the ad is tried; the guard then resets an empty optional, which
    // does nothing.
    _countdownPause.reset();
    AttemptShow();
}

void AdManager::SetCountdownText(float remaining) {
    Text* label = textAdBreak.Get();
    if (!label)
        return;
    try {
        const UI::RuntimeText* texts = UI::RuntimeText::Instance();
        const std::string prefix = texts && !texts->AdBreakText().empty() ? texts->AdBreakText() : FallbackAdBreakText;
        // Rounded up, so 2.4 s left reads 3 and the last fraction of a second reads 1, not 0.
        label->text = prefix + std::to_string(int(std::ceil(remaining)));
    } catch (const std::exception& error) {
        Log::Warning("[AdManager] Exception in ad text update: {}", error.what());
    }
}

void AdManager::AttemptShow() {
    try {
        // Announced only when there is one to show, so that the record counts real impressions.
        AdService* service = AdService::Instance();
        if (service && service->CanShowInterstitial()) {
            GameAnalyticsEvents::SendAdEvent(Sdk::AdAction::Show, Sdk::AdType::Interstitial, AutoInterstitialPlacement);
            service->ShowInterstitial();
        }
    } catch (const std::exception& error) {
        Log::Error("[AdManager] Error showing interstitial: {}", error.what());
    }
    // Set whether the ad was shown, was not ready or threw, so that the loop does not try again at
    // its very next check. Closing a shown ad replaces this with the full interval.
    interstitialCooldown = Time::Now() + RetryAfterAttempt;
}

void AdManager::OnInterstitialClosed() {
    interstitialCooldown = Time::Now() + interstitialInterval;
}

void AdManager::ShowRewardedAd(int rewardID) {
    AdService* service = AdService::Instance();
    if (!service || !service->CanShowRewarded()) {
        Log::Warning("[AdManager] Rewarded ad not ready");
        return;
    }
    currentRewardID = rewardID;
    const std::string placement = PlacementFor(rewardID);
    GameAnalyticsEvents::SendAdEvent(Sdk::AdAction::Request, Sdk::AdType::RewardedVideo, placement);
    GameAnalyticsEvents::SendAdEvent(Sdk::AdAction::Show, Sdk::AdType::RewardedVideo, placement);
    // A rewarded ad also pushes the next interstitial back by a full interval.
    interstitialCooldown = Time::Now() + interstitialInterval;
    try {
        // The show comes before the entry, since its number is read from the service afterwards.
        // If the call throws, no entry is made.
        service->ShowRewarded();
        // Each show keeps its own id, so a reward that comes late, or after another ad began, goes where it belongs.
        _pendingRewards[service->LastRewardedShow()] = rewardID;
    } catch (const std::exception& error) {
        Log::Error("[AdManager] Error showing rewarded ad: {}", error.what());
        currentRewardID = -1;
        // An earlier show may still be waiting for its reward, in which case the current id goes
        // back to that one instead of staying at -1.
        RefreshCurrentReward();
    }
}

void AdManager::OnUserEarnedReward() {
    const AdService* service = AdService::Instance();
    if (!service)
        return;
    // A show pays at most once: its entry is erased before the event is raised, and a callback
    // that finds no entry is ignored.
    const auto pending = _pendingRewards.find(service->RaisedRewardedShow());
    if (pending == _pendingRewards.end())
        return;
    const int rewardID = pending->second;
    _pendingRewards.erase(pending);
    RefreshCurrentReward();
    GameAnalyticsEvents::SendAdEvent(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, PlacementFor(rewardID));
    OnRewardedAdCompletedEvent.Raise(rewardID);
}

void AdManager::OnRewardedClosed() {
    // The show's number is read now and passed along, as another ad may have begun by the time the
    // close is judged.
    if (const AdService* service = AdService::Instance())
        StartRoutine(JudgeClose(service->RaisedRewardedShow()));
}

Routine AdManager::JudgeClose(int show) {
    // A close may be reported before its reward, so the reward gets this long to arrive. An entry
    // still pending afterwards counts as closed early; one that is gone needs nothing more.
    co_await RealSeconds{RewardGrace};
    // A reward held back until the app is back in front has not been lost: wait for it.
    while (true) {
        const AdService* service = AdService::Instance();
        if (!service || !service->HasDeferredReward())
            break;
        co_await NextFrame{};
    }
    const auto pending = _pendingRewards.find(show);
    if (pending == _pendingRewards.end())
        co_return;
    // Built before the erase, which leaves `pending` invalid.
    const std::string placement = PlacementFor(pending->second) + ClosedEarlySuffix;
    _pendingRewards.erase(pending);
    RefreshCurrentReward();
    GameAnalyticsEvents::SendAdEvent(Sdk::AdAction::FailedShow, Sdk::AdType::RewardedVideo, placement);
}

void AdManager::RefreshCurrentReward() {
    // The map is ordered by show number, so its last entry is the highest: with shows 4 and 6
    // pending this gives the reward of 6, and once 6 is settled, that of 4. With none pending it
    // is -1.
    currentRewardID = _pendingRewards.empty() ? -1 : _pendingRewards.rbegin()->second;
}
