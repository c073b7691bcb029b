/*
 * Small lookups that the bot code shares: the level's settings, a bot's shown name, and whether an
 * object belongs to the human's hider. Each lookup is made afresh and copes with a missing
 * singleton or tag, so callers need no checks of their own beforehand.
 */
#include "game/ai/BotQueries.h"

#include "game/ai/BotAIController.h"
#include "game/match/GameLevelContext.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/PlayerNickname.h"

namespace Vantro::AI {
namespace {

UI::PlayerNickname* NameTagOf(const SceneObject& bot) {
    if (const BotAIController* controller = bot.Get<BotAIController>())
        if (UI::PlayerNickname* tag = controller->Nickname)
            return tag;
    // Inactive tags count too: BotHideState switches the tag's object off while the bot hides, and
    // the name must still be found then.
    return bot.GetInChildren<UI::PlayerNickname>(Inactive::Include);
}

} // namespace

const GameSettings* LevelSettings() {
    const GameLevelContext* level = GameLevelContext::Instance();
    return level ? level->GameSettings.get() : nullptr;
}

std::optional<std::string> BotNickname(const SceneObject& bot) {
    if (const UI::PlayerNickname* tag = NameTagOf(bot))
        return tag->CurrentNickname();
    return std::nullopt;
}

void SetBotNickname(SceneObject& bot, const std::string& name) {
    if (name.empty())
        return;
    if (UI::PlayerNickname* tag = NameTagOf(bot))
        tag->SetNickname(name);
}

bool IsActiveHumanHider(const SceneObject& object) {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (!roles || roles->currentRole != PlayerRole::Hider || roles->IsCaught)
        return false;
    // Being caught ends this even while the avatar still exists, because the role flags are tested
    // before the avatar.
    const SceneObject* hider = roles->hiderPlayer;
    return hider && object.IsWithin(*hider);
}

} // namespace Vantro::AI
