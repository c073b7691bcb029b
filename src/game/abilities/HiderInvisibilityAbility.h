#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/abilities/Ability.h"

namespace Vantro::Abilities {

/// Keeps the hider out of sight for a while: its body wears a nearly clear material, and the hunter bots lose it.
class HiderInvisibilityAbility final : public Ability {
public:
    /// The pitch of the sound as the hider comes back.
    static constexpr float EndPitch = 0.8F;

    HiderInvisibilityAbility() { Cooldown = 10; }

    /// Worn on every slot of the hider's renderers.
    MaterialPtr InvisibleMaterial;
    /// Seconds of invisibility.
    float Duration = 3;
    /// Played as the hider vanishes, and lower as it comes back.
    AudioClipPtr ActivationSound;
    /// Holds the renderers that vanish; the ability's own object when unset.
    Handle<SceneObject> VisualRoot;

    /// True while the hider is invisible.
    bool IsActive() const { return _isActive; }

    AbilityType Type() const override { return AbilityType::Invisibility; }
    Key HotKey() const override { return Key::I; }
    void TryActivate() override;

protected:
    bool PhaseAllows() const override { return IsHiderPhase(); }

private:
    Routine Vanish();
    void Announce(bool isInvisible);
    void PlaySound(float pitch) const;

    bool _isActive = false;
};

} // namespace Vantro::Abilities
