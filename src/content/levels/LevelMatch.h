#pragma once

#include "content/levels/LevelLayout.h"
#include "game/match/GameSettings.h"

namespace Vantro {
class GameLevelContext;
class GameLoopManager;
class PlayerRoleManager;
} // namespace Vantro

namespace Content {

/// What BuildLevelMatch made.
struct LevelMatch {
    Handle<Vantro::GameLevelContext> context;
    Handle<Vantro::PlayerRoleManager> roles;
    Handle<Vantro::GameLoopManager> loop;
};

/// Everything a level needs to play matches in the scenery described by `layout`: its spawn points and context, the
/// hunter platform's behaviour, the human's two avatars with their cameras, the main camera and the match loop. The
/// same for every level.
LevelMatch BuildLevelMatch(const LevelLayout& layout, Vantro::GameSettingsPtr settings);

} // namespace Content
