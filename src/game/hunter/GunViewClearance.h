#pragma once

#include "game/Prelude.h"

/// Lowers the first-person gun and draws it in as the hunter comes up to a wall, so that the gun never sinks into the
/// wall or cuts through the near edge of the view. Sits on the gun's view object, a child of the eyes; the gun eases
/// down and back up again rather than jump, so that bumping along a wall does not shake it.
class GunViewClearance final : public Component {
public:
    /// Radius of the probe that feels for walls along the gun, m.
    static constexpr float ProbeRadius = 0.06F;

    /// What the gun keeps out of: level geometry, never characters or triggers.
    LayerMask obstacles;
    /// How far ahead of its view object the gun reaches, along its own forward, m.
    float gunLength = 0.32F;
    /// Where the fully lowered gun sits, relative to the eyes: low, close and out of the picture.
    Vec3 loweredOffset{0.22F, -0.42F, 0.22F};
    /// How far the lowered gun tips its barrel down, degrees.
    float loweredPitch = 35;
    /// Smoothing times of the gun's way down as a wall comes near, and of its way back up once it has gone.
    float lowerTime = 0.05F;
    float raiseTime = 0.15F;
    /// The gun starts down this many seconds before the hunter reaches a wall, so that a dash does not outrun it.
    float anticipation = 0.15F;
    /// Closing speeds above this, m/s, are a teleport rather than a run at the wall.
    float maxClosingSpeed = 15;

    /// How far the gun is lowered now: 0 held out as modelled, 1 fully lowered.
    float Lowered() const { return _lowered; }

private:
    void OnStart() override;
    /// Comes back raised: a hunter switched on again has usually been moved meanwhile.
    void OnEnable() override;
    void OnLateUpdate() override;

    /// How far the gun has to be lowered now, and how far it will have to be by the time `anticipation` has passed.
    struct Need {
        float now = 0;
        float soon = 0;
    };
    Need WantedLowering(Vec3 eyesMotion) const;
    /// The lowering for a wall `free` metres along a probe of `reach`.
    float LoweringFor(float free, float reach) const;
    void Pose();

    Vec3 _restOffset;
    Vec3 _lastEyes;
    bool _hasLastEyes = false;
    Quat _restRotation;
    float _lowered = 0;
    float _velocity = 0;
};
