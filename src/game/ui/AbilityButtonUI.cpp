/*
 * Keeps the button's texts, tint and clickability in step with events from Data and the event bus,
 * and turns clicks into an ability request or a rewarded advertisement. OnEnable subscribes and
 * then reads the current values, because events raised while the button was disabled did not reach
 * it. The lobby and cooldown flags meet in RefreshButtonState, which blocks the main button if
 * either is set.
 */
#include "game/ui/AbilityButtonUI.h"

#include "game/abilities/Ability.h"
#include "game/abilities/Data.h"
#include "game/ads/AdManager.h"
#include "game/match/GameLoopManager.h"
#include "game/shell/GameManager.h"

#include <fmt/core.h>

#include <cmath>

namespace UI {

void AbilityButtonUI::OnEnable() {
    KeepWhileEnabled(Data::OnAbilityUsesChanged.Subscribe(*this, &AbilityButtonUI::ShowUses));
    ShowUses(abilityType, Data::GetAbilityUses(abilityType));
    if (Button* main = mainButton)
        KeepWhileEnabled(main->OnClick.Subscribe(*this, &AbilityButtonUI::OnMainClicked));
    if (Button* ad = adSubButton)
        KeepWhileEnabled(ad->OnClick.Subscribe(*this, &AbilityButtonUI::OfferAdvertisement));
    if (EventManager* bus = Bus()) {
        KeepWhileEnabled(bus->OnAbilityCooldownUpdated.Subscribe(*this, &AbilityButtonUI::OnCooldownUpdated));
        KeepWhileEnabled(bus->OnGameStateChanged.Subscribe(*this, &AbilityButtonUI::OnGameStateChanged));
    }
    const Vantro::GameLoopManager* loop = Vantro::GameLoopManager::Instance();
    _isInLobby = loop && loop->CurrentState() == Vantro::GameState::Lobby;
    // The cooldown may have run out, or begun, while the button was hidden and heard nothing of it.
    const float remaining = Vantro::Abilities::Ability::RemainingCooldown(abilityType);
    _isOnCooldown = remaining > 0;
    ShowCooldown(remaining);
    RefreshButtonState();
}

// The event carries the ability's type, so a change to another ability's charges is passed over
// here. A count of 3 reads "x3"; 0 or less reads "0" in red.
void AbilityButtonUI::ShowUses(AbilityType type, int count) {
    Text* label = usesText;
    if (type != abilityType || !label)
        return;
    label->text = count <= 0 ? "0" : fmt::format("x{}", count);
    label->color = count <= 0 ? NoChargeColor : Colors::White;
}

void AbilityButtonUI::RefreshButtonState() {
    const bool blocked = IsBlocked();
    // Only the main button is blocked; the advertisement button stays as it is in the lobby and
    // during a cooldown.
    if (Button* main = mainButton)
        main->interactable = !blocked;
    if (Image* icon = iconImage)
        icon->color = blocked ? BlockedTint : Colors::White;
}

void AbilityButtonUI::OnGameStateChanged(Vantro::GameState state) {
    _isInLobby = state == Vantro::GameState::Lobby;
    RefreshButtonState();
}

void AbilityButtonUI::OnCooldownUpdated(AbilityType type, float remaining, float /*total*/) {
    if (type != abilityType)
        return;
    _isOnCooldown = remaining > 0;
    ShowCooldown(remaining);
    RefreshButtonState();
}

void AbilityButtonUI::ShowCooldown(float remaining) {
    // Rounded up, so 2.1 seconds shows 3 and 0.2 still shows 1: the number never reads 0 while
    // time remains.
    if (Text* label = cooldownText)
        label->text = remaining > 0 ? fmt::format("{}", int(std::ceil(remaining))) : "";
}

void AbilityButtonUI::OnMainClicked() {
    if (Data::GetAbilityUses(abilityType) <= 0) {
        OfferAdvertisement();
        return;
    }
    // The ability spends the charge itself, once its gates pass.
    if (EventManager* bus = Bus())
        bus->OnAbilityRequested.Raise(abilityType);
}

void AbilityButtonUI::OfferAdvertisement() {
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedAd(Vantro::Abilities::RewardBand::AddCharge + int(abilityType));
}

} // namespace UI
