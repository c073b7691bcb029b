#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/Prelude.h"

namespace Vantro::Abilities {

/// The growing sphere of the hunter's ability: from nothing to its full size in a given time, then gone. Every
/// uncaught hider whose collider it meets on the way is revealed for a while.
class HunterRevealSphere final : public Component, public TriggerListener {
public:
    /// Called once, by the ability, on the new sphere.
    void Initialize(float maxRadius, float expandTime, MaterialPtr revealMaterial, float revealDuration);

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnUpdate() override;

private:
    /// The hider that a contact with `other` reveals, or null.
    static SceneObject* TargetOf(const Collider& other);

    float _maxScale = 0;
    float _expandTime = 1;
    MaterialPtr _revealMaterial;
    float _revealDuration = 0;
    float _timer = 0;
};

} // namespace Vantro::Abilities
