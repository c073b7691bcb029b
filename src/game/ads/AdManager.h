#pragma once

#include "engine/ui/Graphic.h"
#include "game/shell/Singleton.h"

#include <map>
#include <optional>

/// The game's side of advertising: a paced interstitial after a short countdown that pauses the game, rewarded ads
/// that earn ability charges by reward id, and the banner.
///
/// It lives on the persistent root; reach it through Instance() and test it for presence. Main thread only.
class AdManager final : public Singleton<AdManager> {
public:
    /// Real seconds between two looks at whether an interstitial is due.
    static constexpr float PacingCheckInterval = 0.5F;
    /// Game seconds after a show attempt before the next, when nothing was shown.
    static constexpr float RetryAfterAttempt = 3;
    /// Real seconds after a rewarded ad closed in which its reward still counts.
    static constexpr float RewardGrace = 0.5F;
    /// The countdown's prefix when the texts have none.
    static constexpr const char* FallbackAdBreakText = "Ad in: ";

    /// Shown during the countdown before an interstitial; set in the scene.
    Handle<SceneObject> interstitialUIPanel;
    /// The countdown inside the panel.
    Handle<Text> textAdBreak;
    /// Seconds of the countdown.
    float countdownInterToShow = 3;
    /// Game seconds between interstitials.
    float interstitialInterval = 60;
    /// The game time from which the next interstitial may start.
    double interstitialCooldown = 0;
    bool autoInterstitialStarted = false;
    /// The reward id of the newest rewarded ad still waiting for its reward; -1 when none waits.
    int currentRewardID = -1;

    /// Raised with the reward id once its ad paid out. Cleared whenever a scene unloads.
    Event<int> OnRewardedAdCompletedEvent;

    /// The ad service calls this once it can show ads.
    void InitializeAdManager();
    /// Starts the pacing on the first call; later calls do nothing.
    void TryStartAutoInterstitial();
    /// Puts the next interstitial a whole interval away.
    void ResetInterstitialCooldown();
    /// Shows a rewarded ad for `rewardID`, when one is ready.
    void ShowRewardedAd(int rewardID);
    void ToggleBanner(bool show);

    /// The analytics placement of a reward id: "AddCharge_Reveal", "UseAbility_Decoy" or "reward_id_7".
    static std::string PlacementFor(int rewardID);
    /// Whether the countdown before an interstitial is running.
    bool IsCountingDown() const { return _countdownPause.has_value(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Unsubscribe();

    Routine Pacing();
    /// Whether the window on top holds back interstitials, such as the paint window.
    static bool IsPlayerBusy();
    Routine Countdown();
    void AttemptShow();
    void OnInterstitialClosed();
    void OnUserEarnedReward();
    void OnRewardedClosed();
    Routine JudgeClose(int show);
    void SetCountdownText(float remaining);
    void RefreshCurrentReward();

    /// The reward id of each rewarded show that has neither paid out nor been judged closed early, by the ad
    /// service's show number.
    std::map<int, int> _pendingRewards;
    /// The countdown's own hold on the clock; gone with the countdown or with this manager.
    std::optional<PauseHold> _countdownPause;
    Subscription _unloaded;
    std::vector<Subscription> _serviceSubscriptions;
};
