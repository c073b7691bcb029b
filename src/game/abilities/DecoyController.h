#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "game/Prelude.h"

#include <vector>

namespace Vantro::Abilities {

/// A running copy of the hider that whistles as it goes and turns back from walls, for hunters to chase. It lives
/// `Lifetime` seconds. Its object also carries a character controller, an animator and an audio source.
class DecoyController final : public Component {
public:
    /// Every decoy that is enabled now; hunter bots take them for targets.
    static inline std::vector<Handle<DecoyController>> ActiveDecoys;

    /// Metres a second.
    float Speed = 5;
    /// Seconds until it removes itself.
    float Lifetime = 5;
    /// Seconds between whistles.
    float WhistleInterval = 1;
    AudioClipPtr WhistleSound;

    /// Where it runs, flat; zero once it has been turned into a corner.
    Vec3 MoveDirection() const { return _moveDirection; }

    /// How fast it turns toward where it runs: the share of the way covered each second.
    static constexpr float TurnRate = 6;
    /// A contact closer to head-on than this, as the dot of direction and normal, turns it.
    static constexpr float HeadOnContact = -0.2F;
    /// A bounce closer to straight back than this, as the dot of old and new direction, is deflected at random.
    static constexpr float StraightBack = -0.9F;
    /// The largest random deflection, in degrees either way.
    static constexpr float MaxDeflection = 30;
    /// Seconds after a turn in which contacts are ignored.
    static constexpr float TurnCooldown = 0.5F;
    /// Contact normals pointing up more than this are floors.
    static constexpr float FloorNormalY = 0.5F;
    /// The cross-fade into the run.
    static constexpr float RunFade = 0.2F;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Whistle();
    void OnHit(const CharacterHit& hit);

    Handle<CharacterController> _cc;
    Handle<Animator> _animator;
    Handle<AudioSource> _audioSource;
    Subscription _hits;
    float _lifetimeTimer = 0;
    float _whistleTimer = 0;
    Vec3 _moveDirection;
    float _turnCooldown = 0;
};

} // namespace Vantro::Abilities
