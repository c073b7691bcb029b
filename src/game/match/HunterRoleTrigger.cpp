/*
 * Keeps the platform's visuals and contact flags in step with the match. The lobby resets them,
 * trigger contacts then track the human, and a later phase change may lock them until the next
 * lobby.
 */
#include "game/match/HunterRoleTrigger.h"

#include "game/match/AvatarPlacement.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

namespace Vantro {

void HunterRoleTrigger::OnStart() {
    if (EventManager* bus = Bus())
        Keep(bus->OnGameStateChanged.Subscribe(*this, &HunterRoleTrigger::HandleGameStateChanged));
    ResetPlatform();
}

void HunterRoleTrigger::HandleGameStateChanged(GameState state) {
    if (state == GameState::Lobby) {
        ResetPlatform();
        return;
    }
    // Hiding changes nothing; Seeking tests again, so a human who has become the hunter since the
    // role draw still locks the platform.
    if (state != GameState::RolesAssigned && state != GameState::Seeking)
        return;
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (_isPlayerInTrigger || (roles && roles->currentRole == PlayerRole::Hunter))
        Lock();
}

void HunterRoleTrigger::ResetPlatform() {
    _isLocked = false;
    _isPlayerInTrigger = false;
    SetActiveIfPresent(platformText, true);
    SetActiveIfPresent(platformFX, true);
}

void HunterRoleTrigger::Lock() {
    _isLocked = true;
    SetActiveIfPresent(platformText, false);
    SetActiveIfPresent(platformFX, false);
}

void HunterRoleTrigger::OnTriggerEnter(Collider& other) {
    if (_isLocked || other.Object().Tag() != PlayerTag)
        return;
    _isPlayerInTrigger = true;
    SetActiveIfPresent(platformText, false);
}

void HunterRoleTrigger::OnTriggerExit(Collider& other) {
    // Once locked, leaving no longer clears _isPlayerInTrigger, so it stays true until
    // ResetPlatform.
    if (_isLocked || other.Object().Tag() != PlayerTag)
        return;
    _isPlayerInTrigger = false;
    SetActiveIfPresent(platformText, true);
}

} // namespace Vantro
