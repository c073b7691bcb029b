#pragma once

#include "game/match/GameState.h"
#include "game/shell/Singleton.h"

namespace Vantro {

/// Owns the bots of a level scene: brings them into the lobby on a schedule, turns those drawn as hunters into hunter
/// bots, catches hider bots and brings each back as a hunter bot of the same name, and sends the hunter bots into the
/// level when the search begins. ActiveBots is the match's one list of bots.
class BotManager final : public Singleton<BotManager> {
public:
    /// How long a caught bot stays listed, invisible, before it is removed.
    static constexpr float CaughtRemovalDelay = 3;
    /// From a caught bot's removal to its return as a hunter.
    static constexpr float HunterReturnDelay = 1;
    /// The number of bots that join at once is drawn from [MinImmediateJoins, MaxImmediateJoins].
    static constexpr int MinImmediateJoins = 3;
    static constexpr int MaxImmediateJoins = 7;
    /// Late joins come within this share of the lobby time, but no sooner than MinLateJoinWindow.
    static constexpr float LateJoinShare = 0.8F;
    static constexpr float MinLateJoinWindow = 2;
    /// The earliest late join, s.
    static constexpr float FirstLateJoin = 1;
    /// The name announced for a bot without a name tag.
    static constexpr const char* DefaultBotName = "Bot";

    /// The hider bot that joins the lobby.
    ObjectTemplate HiderBotTemplate;
    /// The hunter bot of every replacement.
    ObjectTemplate HunterBotTemplate;

    /// The bots of this match, in the order they were added. A caught bot stays listed until it is removed.
    const std::vector<Handle<SceneObject>>& ActiveBots() const { return _activeBots; }

    /// Replaces `hiderBot`, drawn as a hunter, by a hunter bot of the same name at that place.
    void ConvertBotToHunterInLobby(SceneObject* hiderBot, Vec3 position, Quat rotation);
    /// Catches a listed, uncaught hider bot: it vanishes, counts as caught at once and returns as a hunter. Anything
    /// else is refused; returns whether the catch happened.
    bool CatchHiderBot(SceneObject* hiderBot);

private:
    void OnStart() override;

    void HandleGameStateChanged(GameState state);
    void StartLobbySpawns();
    void SpawnBotInLobby(bool isLateJoiner);
    Placement NextLobbyPlace();
    void TeleportHunterBotsToLevel();
    void ConvertHiderToHunter(SceneObject& hiderBot);
    SceneObject* SpawnHunter(const Placement& place, const std::string& name, bool seeking);
    bool IsListed(const SceneObject* bot) const;
    void Unlist(const SceneObject& bot);

    std::vector<Handle<SceneObject>> _activeBots;
    std::vector<Handle<SceneObject>> _availableHiderSpawns;
};

} // namespace Vantro
