#pragma once

#include "engine/ui/Graphic.h"
#include "game/Prelude.h"
#include "sdk/LocalAds.h"
#include "sdk/LocalConsent.h"
#include "sdk/Services.h"

#include <map>
#include <optional>

namespace Content {

/// A full-screen house ad. It holds the game clock while it shows; a rewarded one pays out after RewardSeconds.
/// Closing it, by its button or Esc, or losing it any other way tells the ad service once.
class HouseAdCard final : public Component {
public:
    /// Real seconds a rewarded card must stay before it pays.
    static constexpr float RewardSeconds = 5;

    bool isRewarded = false;
    std::function<void()> rewarded;
    std::function<void()> closed;
    /// The caption that counts down to the reward.
    Handle<Text> countdown;

    void Close();
    bool HasPaid() const { return _hasPaid; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine PayOut();

    std::optional<PauseHold> _pause;
    bool _hasPaid = false;
    bool _isClosed = false;
};

/// The house ads drawn with the game's own screens.
class HouseAdScreens final : public Sdk::HouseAdPresenter {
public:
    void ShowCard(Sdk::FullScreenFormat format, std::function<void()> rewarded, std::function<void()> closed) override;
    void ShowBanner(int id, Sdk::BannerSize size, Sdk::AdPosition position, float width) override;
    void HideBanner(int id) override;
    void RemoveBanner(int id) override;

private:
    std::map<int, Handle<SceneObject>> _banners;
};

/// The consent form: Enter accepts, Esc declines.
class ConsentScreens final : public Sdk::ConsentPresenter {
public:
    void ShowConsentForm(std::function<void(bool accepted)> answered) override;
};

/// The screens that every local service draws on.
Sdk::Services::Screens LocalServiceScreens();

/// Adds the services' texts in both languages.
void AddServiceTexts();

} // namespace Content
