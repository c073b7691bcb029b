/*
 * Looks the match's managers up anew on every call and stores nothing, so the answers follow the
 * scene as it changes and callers need no null checks on the managers.
 */
#include "game/ui/MatchView.h"

#include "game/abilities/HiderInvisibilityAbility.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"

namespace Vantro::MatchView {

bool HasMatchLoop() {
    return GameLoopManager::Instance() != nullptr;
}

GameState State() {
    const GameLoopManager* loop = GameLoopManager::Instance();
    return loop ? loop->CurrentState() : GameState::None;
}

std::optional<PlayerRole> LocalRole() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    return roles ? std::optional{roles->currentRole} : std::nullopt;
}

bool IsLocalHunter() {
    // An empty optional never equals a role, so a missing role manager gives false.
    return LocalRole() == PlayerRole::Hunter;
}

bool IsLocalCaught() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    return roles && roles->IsCaught;
}

bool IsLocalHiderInvisible() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    const SceneObject* hider = roles ? roles->hiderPlayer.Get() : nullptr;
    // Each step passes null on, so a missing manager, hider or ability ends as false.
    const auto* invisibility = hider ? hider->Get<Abilities::HiderInvisibilityAbility>() : nullptr;
    return invisibility && invisibility->IsActive();
}

std::optional<int> HunterCount() {
    const GameLevelContext* level = GameLevelContext::Instance();
    // Empty means unknown, which a caller can tell apart from a setting of 0.
    if (!level || !level->GameSettings)
        return std::nullopt;
    return level->GameSettings->HunterCount;
}

} // namespace Vantro::MatchView
