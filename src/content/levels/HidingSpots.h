#pragma once

#include "game/Prelude.h"
#include "game/ai/BotHidingSpotBaker.h"

#include <span>

namespace Content {

/// A box standing in a level, as the hiding-spot finder sees it.
struct Footprint {
    /// The middle of its underside.
    Vec3 foot;
    Vec3 size;
    /// Degrees about the vertical.
    float yaw = 0;
};

/// Places along the sides of `props` where a body can stand with its back to one of them, spaced along each side,
/// clear of every other prop and inside `zone`. Props too low to hide against, or that do not stand on the floor,
/// give none. Each placement faces away from its prop.
std::vector<Placement> FindHidingSpots(std::span<const Footprint> props, const Bounds& zone);

/// The hider bots' spots at `placements` among `props`, each forbidding the poses whose capsule would touch a prop or
/// leave `zone` there. Worked out from the footprints, so it needs no colliders yet.
std::vector<Vantro::AI::HidingSpot> BakeHidingSpots(std::span<const Placement> placements,
                                                    std::span<const Footprint> props, const Bounds& zone);

} // namespace Content
