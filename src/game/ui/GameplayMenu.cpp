/*
 * Keeps the in-match buttons in step with the role and the climbing state. Enabling the menu first
 * reads both from the scene and then subscribes to their changes, because changes made while it
 * was hidden would otherwise be missed. A role change reads the climbing state again too, and the
 * click handlers hand over to the window manager or the event bus.
 */
#include "game/ui/GameplayMenu.h"

#include "game/halvorn/CharacterMotor.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/MatchView.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"

namespace UI {

namespace {

/// Whether the avatar the human plays now is climbing.
bool IsCurrentAvatarClimbing() {
    const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance();
    if (!roles)
        return false;
    // The role picks which of the two avatars to ask; any role but Hunter asks the hider. A
    // missing avatar or motor counts as not climbing.
    const bool hunter = roles->currentRole == Vantro::PlayerRole::Hunter;
    const SceneObject* avatar = hunter ? roles->hunterPlayer.Get() : roles->hiderPlayer.Get();
    const Halvorn::CharacterMotor* motor = avatar ? avatar->Get<Halvorn::CharacterMotor>() : nullptr;
    return motor && motor->IsClimbing();
}

} // namespace

void GameplayMenu::OnEnable() {
    // Without a role manager both button groups keep the active state they had.
    if (const std::optional<Vantro::PlayerRole> role = Vantro::MatchView::LocalRole())
        UpdateRoleButtons(*role);
    // Climbing may have changed while the menu was hidden.
    UpdateClimbingState(IsCurrentAvatarClimbing());
    if (EventManager* bus = Bus()) {
        KeepWhileEnabled(bus->OnRoleChanged.Subscribe(*this, &GameplayMenu::UpdateRoleButtons));
        KeepWhileEnabled(bus->OnClimbingStateChanged.Subscribe(*this, &GameplayMenu::UpdateClimbingState));
    }
}

void GameplayMenu::UpdateRoleButtons(Vantro::PlayerRole role) {
    if (SceneObject* hiders = hiderButtonsContainer)
        hiders->SetActive(role == Vantro::PlayerRole::Hider);
    if (SceneObject* hunters = hunterButtonsContainer)
        hunters->SetActive(role == Vantro::PlayerRole::Hunter);
    // The button follows the avatar now played, not the one that last climbed.
    UpdateClimbingState(IsCurrentAvatarClimbing());
}

void GameplayMenu::UpdateClimbingState(bool isClimbing) {
    if (SceneObject* button = crouchButton)
        button->SetActive(isClimbing);
}

void GameplayMenu::OnPoseButtonClicked() {
    if (UIManager* manager = UIManager::Instance())
        manager->OpenWindow<SelectPoseMenu>();
}

void GameplayMenu::OnWhistleButtonClicked() {
    // Only raises the request; what follows is up to the bus's subscribers.
    if (EventManager* bus = Bus())
        bus->OnWhistleRequested.Raise();
}

void GameplayMenu::OnSettingsButtonClicked() {
    if (UIManager* manager = UIManager::Instance())
        manager->OpenWindow<SettingMenu>();
}

} // namespace UI
