#pragma once

#include <string_view>

namespace Vantro {

/// The phases of a match, in order.
enum class GameState { None, Lobby, RolesAssigned, Hiding, Seeking, GameOver };

/// Known to most of the game as PlayerRoleManager::PlayerRole.
enum class PlayerRole { Hider, Hunter };

/// The member's name.
std::string_view ToString(GameState state);
std::string_view ToString(PlayerRole role);

} // namespace Vantro
