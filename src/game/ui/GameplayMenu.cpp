#include "game/ui/GameplayMenu.h"

#include "game/shell/GameManager.h"
#include "game/ui/MatchView.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIManager.h"

namespace UI {

void GameplayMenu::OnEnable() {
    if (const std::optional<Vantro::PlayerRole> role = Vantro::MatchView::LocalRole())
        UpdateRoleButtons(*role);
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
}

void GameplayMenu::UpdateClimbingState(bool isClimbing) {
    if (SceneObject* button = crouchButton)
        button->SetActive(isClimbing);
}

void GameplayMenu::OnWhistleButtonClicked() {
    if (EventManager* bus = Bus())
        bus->OnWhistleRequested.Raise();
}

void GameplayMenu::OnSettingsButtonClicked() {
    if (UIManager* manager = UIManager::Instance())
        manager->OpenWindow<SettingMenu>();
}

} // namespace UI
