#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Prelude.h"

/// The testers' panel: buttons that drive the ad service, forget the stored age group and the consent, and ask for an
/// update, over a status text refreshed every second. Every button is optional.
class QAConsoleUI final : public Component {
public:
    /// Game seconds before the first status refresh, and between two.
    static constexpr float FirstStateUpdate = 0.5F;
    static constexpr float StateUpdateInterval = 1;

    Handle<Button> btnShowBannerTop;
    Handle<Button> btnHideBanner;
    Handle<Button> btnShowMREC;
    Handle<Button> btnHideMREC;
    Handle<Button> btnShowInterstitial;
    Handle<Button> btnShowRewarded;
    Handle<Button> btnResetSaves;
    Handle<Button> btnResetConsent;
    Handle<Button> btnCheckUpdate;
    /// The status; set in the scene.
    Handle<Text> stateText;

    /// Refreshes the status text.
    void UpdateState();
    /// The status as UpdateState writes it.
    static std::string StateText();

private:
    void OnStart() override;
    void Connect(const Handle<Button>& button, void (QAConsoleUI::*action)());

    void ShowBannerTop();
    void HideBanner();
    void ShowMREC();
    void HideMREC();
    void ShowInterstitial();
    void ShowRewarded();
    void ResetSaves();
    void ResetConsent();
    void CheckUpdate();
};
