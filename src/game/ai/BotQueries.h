#pragma once

#include "game/match/GameSettings.h"

#include <optional>
#include <string>

namespace Vantro::AI {

/// The level's settings, or null without a level context or settings.
const GameSettings* LevelSettings();

/// The name a bot shows: its controller's name tag, else the first tag on it or below, else none.
std::optional<std::string> BotNickname(const SceneObject& bot);

/// Gives `bot` the name `name`, on its controller's tag or else the first tag below it. An empty name changes nothing.
void SetBotNickname(SceneObject& bot, const std::string& name);

/// Whether `object` is, or is part of, the human's hider avatar while the human hides uncaught.
bool IsActiveHumanHider(const SceneObject& object);

} // namespace Vantro::AI
