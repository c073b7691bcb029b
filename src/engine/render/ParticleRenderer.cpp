#include "engine/render/ParticleRenderer.h"

namespace Engine {

Bounds ParticleRenderer::WorldBounds() const {
    // Particles fly at most their fastest speed for their longest life from where they were born.
    const float reach = settings.radius + settings.speed.y * settings.lifetime.y + settings.size.y +
                        0.5F * std::abs(settings.gravity) * settings.lifetime.y * settings.lifetime.y;
    return Bounds::FromCenterSize(Object().Position(), Vec3{2 * reach});
}

} // namespace Engine
