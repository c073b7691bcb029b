#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/abilities/Ability.h"

namespace Vantro::Abilities {

/// Sends out a sphere that grows around the hunter and shows, for a moment, every uncaught hider it touches.
class HunterSphereAbility final : public Ability {
public:
    HunterSphereAbility() { Cooldown = 3; }

    /// The sphere: 1 m across, with a trigger collider; a HunterRevealSphere is added when it has none.
    ObjectTemplate SphereTemplate;
    /// Worn by a touched hider; seen through walls.
    MaterialPtr RevealMaterial;
    /// The sphere's largest radius, in metres.
    float MaxRadius = 10;
    /// Seconds the sphere takes to reach it.
    float ExpandTime = 1;
    /// Seconds a touched hider stays revealed.
    float RevealDuration = 3;
    AudioClipPtr ActivationSound;

    AbilityType Type() const override { return AbilityType::Sphere; }
    Key HotKey() const override { return Key::F; }
    void TryActivate() override;

protected:
    bool PhaseAllows() const override { return IsSeekingPhase(); }
};

} // namespace Vantro::Abilities
