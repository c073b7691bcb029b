/*
 * Keeps the enabled lightings in the order they were enabled, so disabling the newest hands
 * Current back to the one enabled before it.
 */
#include "engine/render/Lighting.h"

namespace Engine {

namespace {

std::vector<Lighting*>& EnabledLightings() {
    static std::vector<Lighting*> lightings;
    return lightings;
}

} // namespace

Lighting* Lighting::Current() {
    return EnabledLightings().empty() ? nullptr : EnabledLightings().back();
}

void Lighting::OnEnable() {
    EnabledLightings().push_back(this);
}

void Lighting::OnDisable() {
    std::erase(EnabledLightings(), this);
}

} // namespace Engine
