/*
 * Hands out the level's hiding spots at random, each request drawing among the indices not yet
 * reserved. Reservations are positions in the spot list, so the list must keep its order and
 * length once the first one is made.
 */
#include "game/ai/BotHidingSpotBaker.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Vantro::AI {

bool HidingSpot::Allows(std::string_view pose) const {
    return !forbiddenPoses || std::ranges::find(*forbiddenPoses, pose) == forbiddenPoses->end();
}

void BotHidingSpotBaker::OnStart() {
    if (!Scene::Get().Find<NavMesh>())
        return;
    // Erasing shifts the later spots down, which would make reserved indices point at other spots,
    // so it has to come before any reservation.
    std::erase_if(_bakedSpots, [](const HidingSpot& spot) {
        return !NavMesh::SamplePosition(spot.position, MaxDistanceFromWalkableFloor);
    });
}

std::optional<SpotChoice> BotHidingSpotBaker::TryGetSpot(std::span<const std::string_view> availablePoses,
                                                         Vec3 /*avoidPosition*/) {
    if (_bakedSpots.empty())
        return std::nullopt;

    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < _bakedSpots.size(); ++i)
        if (!_usedIndices.contains(i))
            free.push_back(i);
    // With three spots and index 1 taken, the draw is between 0 and 2. Once none is free, the
    // insert below changes nothing.
    const std::size_t index = free.empty() ? Random().Index(_bakedSpots.size()) : Random().Pick(free);
    _usedIndices.insert(index);

    const HidingSpot& spot = _bakedSpots[index];
    SpotChoice choice{spot.position, FromEuler(spot.rotationEuler), {}};
    if (availablePoses.empty())
        return choice;

    std::vector<std::string_view> allowed;
    std::ranges::copy_if(availablePoses, std::back_inserter(allowed),
                         [&](std::string_view pose) { return spot.Allows(pose); });
    choice.pose = allowed.empty() ? availablePoses.front() : Random().Pick(allowed);
    return choice;
}

} // namespace Vantro::AI
