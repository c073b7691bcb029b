#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/abilities/Ability.h"

namespace Vantro::Abilities {

/// Shows the hunter one uncaught hider bot through the walls for a while, pinging where it is every second.
class HunterRevealAbility final : public Ability {
public:
    /// Seconds between pings.
    static constexpr float PingInterval = 1;

    HunterRevealAbility() { Cooldown = 15; }

    /// Seen through walls.
    MaterialPtr RevealMaterial;
    /// Seconds of the reveal.
    float Duration = 10;
    /// Played where the target is at the start and at every ping.
    AudioClipPtr ActivationSound;

    /// True while a reveal runs.
    bool IsActive() const { return _isActive; }

    AbilityType Type() const override { return AbilityType::Reveal; }
    Key HotKey() const override { return Key::R; }
    void TryActivate() override;

protected:
    bool PhaseAllows() const override { return IsSeekingPhase(); }
    void OnDisable() override;

private:
    static std::vector<Handle<SceneObject>> Candidates();
    Routine Reveal(Handle<SceneObject> target);
    void StartPings(Handle<SceneObject> target);
    void CancelPings();
    void Ping(Vec3 position) const;

    bool _isActive = false;
    /// The timers that drive the pings; cancelling them stops the pings.
    std::vector<TaskHandle> _soundDisposables;
};

} // namespace Vantro::Abilities
