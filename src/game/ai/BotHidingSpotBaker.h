#pragma once

#include "engine/physics/Collider.h"
#include "game/Prelude.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Vantro::AI {

/// A place where a hider bot can hide: where its feet go, how it faces, and which poses do not fit there.
struct HidingSpot {
    /// Where the bot's root is placed, in world metres.
    Vec3 position;
    /// The bot's rotation there, in degrees, applied about z, then x, then y.
    Vec3 rotationEuler;
    /// Poses the bot must not take here. Empty (no list) forbids nothing. A new spot allows only the first pose until
    /// the level says otherwise.
    std::optional<std::vector<std::string>> forbiddenPoses =
        std::vector<std::string>{"Pose2", "Pose3", "Pose4", "Pose5"};

    /// Whether `pose` may be taken here.
    bool Allows(std::string_view pose) const;
};

/// What a spot reservation hands to the bot that asked for it.
struct SpotChoice {
    Vec3 position;
    Quat rotation;
    /// One of the poses asked about that the spot allows; empty when none were asked about.
    std::string pose;
};

/// The level's hiding spots, and which of them the hider bots of this match have taken. A reservation lasts as long as
/// the component, one level scene, and is never given back; once every spot is taken, spots are handed out again at
/// random. A level without a navigation mesh keeps every spot.
class BotHidingSpotBaker final : public Component {
public:
    /// A spot farther than this from the walkable floor, m, lies in a pocket that no walker reaches: hunters could
    /// neither patrol it nor search it, so it is dropped when the level starts.
    static constexpr float MaxDistanceFromWalkableFloor = 1;

    /// Least distance between two spots, m, for whoever lays the spots out.
    float _minDistanceBetweenSpots = 1.5F;
    /// Spots lie within this floor's horizontal bounds.
    Handle<Collider> _gameZoneFloor;
    /// Greatest height of a spot above the floor's top, m, which keeps spots off ceilings.
    float _maxHeightAboveFloor = 3.5F;
    /// Least distance from a wall, m.
    float _wallOffset = 0.5F;
    /// Added to a spot's height so that a body does not sink into the floor, m.
    float _yOffset = 0.05F;
    /// The level's spots; laid out when the level is built, not changed by the game.
    std::vector<HidingSpot> _bakedSpots;

    /// The level's spots, which hunter bots also patrol.
    std::span<const HidingSpot> BakedSpots() const { return _bakedSpots; }
    /// Indices of the spots reserved in this match.
    const std::set<std::size_t>& UsedIndices() const { return _usedIndices; }

    /// Reserves a free spot at random (any spot once none is free) and picks one of `availablePoses` that it allows,
    /// or the first of them when it allows none. Nothing when the level has no spots. `avoidPosition` is where the
    /// bot stands now; the choice does not depend on it.
    std::optional<SpotChoice> TryGetSpot(std::span<const std::string_view> availablePoses, Vec3 avoidPosition);

private:
    void OnStart() override;

    std::set<std::size_t> _usedIndices;
};

} // namespace Vantro::AI
