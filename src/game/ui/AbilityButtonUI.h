#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Prelude.h"
#include "game/abilities/AbilityType.h"
#include "game/match/GameState.h"

namespace UI {

/// The on-screen button of one ability: shows the charges left, is blocked in the lobby and during the cooldown, and
/// uses the ability or, without charges, offers a rewarded advertisement for one.
class AbilityButtonUI final : public Component {
public:
    using AbilityType = Vantro::Abilities::AbilityType;

    /// The tint of the icon while the button is blocked.
    static constexpr Color BlockedTint{0.5F, 0.5F, 0.5F, 1};
    /// The colour of the count when no charge is left.
    static constexpr Color NoChargeColor{1, 0, 0, 1};

    AbilityType abilityType = AbilityType::None;
    /// The number of charges left.
    Handle<Text> usesText;
    /// Uses the ability.
    Handle<Button> mainButton;
    /// Adds a charge through an advertisement.
    Handle<Button> adSubButton;
    /// Optional; greyed while the button is blocked.
    Handle<Image> iconImage;
    /// Optional; the whole seconds left of the cooldown, empty when there is none.
    Handle<Text> cooldownText;

    /// Whether the main button is blocked now, by the lobby or a cooldown.
    bool IsBlocked() const { return _isInLobby || _isOnCooldown; }

protected:
    void OnEnable() override;

private:
    void ShowUses(AbilityType type, int count);
    void RefreshButtonState();
    void OnGameStateChanged(Vantro::GameState state);
    void OnCooldownUpdated(AbilityType type, float remaining, float total);
    void ShowCooldown(float remaining);
    void OnMainClicked();
    void OfferAdvertisement();

    bool _isInLobby = false;
    bool _isOnCooldown = false;
};

} // namespace UI
