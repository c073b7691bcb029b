/*
 * Notes a footprint for each prop before PropKit builds it below the shared zone, so the list
 * keeps the order of the calls and takes the same foot and size as the prop.
 */
#include "content/levels/PropSet.h"

#include "content/levels/PropKit.h"

namespace Content {

SceneObject& PropSet::Block(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material, float yaw) {
    _footprints.push_back({foot, size, yaw});
    return PropKit::StandingBlock(_zone, std::move(name), foot, size, material, yaw);
}

SceneObject& PropSet::Drum(std::string name, Vec3 foot, float radius, float height, const MaterialPtr& material) {
    // Noted as the square box round the drum: radius 0.5 and height 2 give 1 by 2 by 1.
    _footprints.push_back({foot, {2 * radius, height, 2 * radius}});
    return PropKit::Cylinder(_zone, std::move(name), foot, radius, height, material);
}

SceneObject& PropSet::Ball(std::string name, Vec3 foot, float radius, const MaterialPtr& material) {
    _footprints.push_back({foot, Vec3{2 * radius}});
    return PropKit::Ball(_zone, std::move(name), foot, radius, material);
}

SceneObject& PropSet::Cushion(std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material) {
    _footprints.push_back({foot, size});
    return PropKit::Pillow(_zone, std::move(name), foot, size, material);
}

} // namespace Content
