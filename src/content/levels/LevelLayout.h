#pragma once

#include "engine/physics/Collider.h"
#include "game/Prelude.h"
#include "game/ai/BotHidingSpotBaker.h"

namespace Content {

/// What the builder of a level's scenery tells the match that is played in it. Placements are where feet stand.
struct LevelLayout {
    /// Where the human starts, clear of the platform and looking toward it.
    Placement domeSpawn;
    /// Where bots join the lobby.
    std::vector<Placement> lobbySpawns;
    /// Carries the hunter platform's trigger collider.
    Handle<SceneObject> platform;
    Handle<SceneObject> platformText;
    Handle<SceneObject> platformFX;

    /// Places in the hunters' waiting room.
    std::vector<Placement> waitingSpawns;

    /// Where the human hider enters the game zone.
    Placement playerSpawn;
    /// Where hunters enter it.
    std::vector<Placement> hunterEntries;
    /// Each with its back to what it hides against.
    std::vector<Placement> hidingSpots;
    /// The same places for the hider bots, each with the poses that do not fit there forbidden.
    std::vector<Vantro::AI::HidingSpot> botHidingSpots;
    Handle<Collider> gameZoneFloor;

    /// The insides of the three sealed places.
    Bounds lobby;
    Bounds waitingRoom;
    Bounds gameZone;
};

} // namespace Content
