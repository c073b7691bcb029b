#pragma once

#include "content/levels/HidingSpots.h"
#include "engine/render/Material.h"
#include "game/Prelude.h"

#include <span>

namespace Content {

/// Puts a level's props in its game zone from the shared kit, and notes where each stands, so that the hiding spots
/// can be found beside them and the poses that do not fit there forbidden.
class PropSet {
public:
    explicit PropSet(SceneObject& zone) : _zone(zone) {}

    /// A rounded box resting on whatever is below `foot`, turned by `yaw` degrees.
    SceneObject& Block(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material, float yaw = 0);
    /// An upright drum standing at `foot`.
    SceneObject& Drum(std::string name, Vec3 foot, float radius, float height, const MaterialPtr& material);
    /// A ball resting at `foot`.
    SceneObject& Ball(std::string name, Vec3 foot, float radius, const MaterialPtr& material);
    /// A soft, rounded prop resting at `foot`.
    SceneObject& Cushion(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material);
    /// Notes a prop made some other way, as the box it stands in.
    void Note(const Footprint& footprint) { _footprints.push_back(footprint); }

    /// The object the props are put below, on the Level layer.
    SceneObject& Zone() const { return _zone; }
    /// Every prop so far.
    std::span<const Footprint> Footprints() const { return _footprints; }

private:
    SceneObject& _zone;
    std::vector<Footprint> _footprints;
};

} // namespace Content
