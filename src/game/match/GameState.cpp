/*
 * Names match phases by table lookup and roles by comparison.
 */
#include "game/match/GameState.h"

#include <array>

namespace Vantro {

std::string_view ToString(GameState state) {
    // Follows GameState's order: Seeking is 4, the fifth name.
    static constexpr std::array Names{"None", "Lobby", "RolesAssigned", "Hiding", "Seeking", "GameOver"};
    return Names.at(std::size_t(state));
}

std::string_view ToString(PlayerRole role) {
    return role == PlayerRole::Hunter ? "Hunter" : "Hider";
}

} // namespace Vantro
