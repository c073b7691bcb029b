#pragma once

#include "engine/audio/AudioSource.h"
#include "game/abilities/Ability.h"

namespace Vantro::Abilities {

/// The hider's decoy: a running copy of its body, painted as it is, that whistles to draw the hunters away.
class HiderDecoyAbility final : public Ability {
public:
    HiderDecoyAbility() { Cooldown = 5; }

    /// The decoy; its renderer objects are named like those under PlayerVisualRoot.
    ObjectTemplate DecoyTemplate;
    AudioClipPtr SpawnSound;
    /// Holds the renderers whose materials the decoy wears; the ability's own object when unset.
    Handle<SceneObject> PlayerVisualRoot;

    AbilityType Type() const override { return AbilityType::Decoy; }
    Key HotKey() const override { return Key::T; }
    /// Spawns a decoy, unless a gate refuses.
    void TryActivate() override { TrySpawnDecoy(); }
    void TrySpawnDecoy();

protected:
    bool PhaseAllows() const override { return IsHiderPhase(); }

private:
    void CopyMaterials(SceneObject& decoy) const;
};

} // namespace Vantro::Abilities
