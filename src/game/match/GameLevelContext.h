#pragma once

#include "engine/physics/Collider.h"
#include "game/match/GameSettings.h"
#include "game/shell/SoleInstance.h"

namespace Vantro {

class HunterRoleTrigger;

namespace AI {
class BotHidingSpotBaker;
}

/// What a level hands to the match played in it. One per level scene; a later copy removes its whole object.
class GameLevelContext final : public SoleInstance<GameLevelContext> {
public:
    GameSettingsPtr GameSettings;

    // Lobby

    /// Where the human waits for the match to begin.
    Handle<SceneObject> DomeSpawnPoint;
    /// The platform on which the human becomes the hunter.
    Handle<HunterRoleTrigger> HunterTrigger;

    // Game zone

    /// The floor inside which hiders hide.
    Handle<Collider> GameZoneFloor;
    /// The hider bots' hiding spots; none makes them search the floor for a place.
    Handle<AI::BotHidingSpotBaker> HidingSpotBaker;

    // Spawn points

    /// The human hider's place in the level.
    Handle<SceneObject> PlayerSpawnPoint;
    /// Bots' places in the lobby, and the human hider's when PlayerSpawnPoint is missing.
    std::vector<Handle<SceneObject>> HiderSpawnPoints;
    /// The hunters' waiting room, while the hiders hide. The first is the human's.
    std::vector<Handle<SceneObject>> HunterSpawnPoints;
    /// Where hunters enter the level when the search begins.
    std::vector<Handle<SceneObject>> HunterLevelSpawnPoints;

private:
    void OnCreate() override { RegisterOrDestroyObject(); }
};

} // namespace Vantro
