#pragma once

#include "game/match/GameState.h"

#include <optional>

/// What the windows, the HUD and the sound read of the running match. Each answer is the neutral one while the part
/// that knows it is missing from the scene, so a menu scene needs none of them.
namespace Vantro::MatchView {

/// Whether a match loop runs in this scene.
bool HasMatchLoop();
/// The match loop's phase; None without one.
GameState State();
/// The human's role; nothing without a role manager.
std::optional<PlayerRole> LocalRole();
/// Whether the human is a hunter, as the role manager has it; false without one.
bool IsLocalHunter();
/// Whether the human hider has been caught and waits to turn; false without a role manager.
bool IsLocalCaught();
/// Whether the human hider's invisibility is running; false without a role manager or hider.
bool IsLocalHiderInvisible();
/// How many hunters the level's settings draw; nothing without a level context or settings.
std::optional<int> HunterCount();

} // namespace Vantro::MatchView
