#include "game/ui/MatchView.h"

namespace Vantro::MatchView {

bool HasMatchLoop() {
    return false;
}

GameState State() {
    return GameState::None;
}

std::optional<PlayerRole> LocalRole() {
    return std::nullopt;
}

bool IsLocalHunter() {
    return LocalRole() == PlayerRole::Hunter;
}

bool IsLocalCaught() {
    return false;
}

std::optional<int> HunterCount() {
    return std::nullopt;
}

} // namespace Vantro::MatchView
