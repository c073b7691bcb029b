#pragma once

#include "game/halvorn/CharacterMotor.h"

namespace Vantro::Audio {
class LocalAudioSource;
}

/// Moves the human hunter in first person: the shared walking, jump and pose rules, plus jumps in the air, a dash on
/// the sprint input, climbing found by rays with a more lenient angle, and footsteps. Look turns the whole body and
/// pitches the camera target.
class FirstPersonController final : public Halvorn::CharacterMotor {
public:
    /// Moving away from the wall lets go once the direction's dot product with the wall is at most this.
    static constexpr float LetGoDot = -0.5F;
    static constexpr float WallProbeHigh = 1;
    static constexpr float WallProbeLow = 0.2F;
    /// Look input shorter than this, squared, is ignored.
    static constexpr float LookThreshold = 0.01F;
    /// Share of a stride, in MoveSpeed-seconds, between two footsteps.
    static constexpr float FootstepInterval = 0.5F;

    FirstPersonController();

    /// Look sensitivity of the first-person camera only.
    float RotationSpeed = 1;
    /// Height of each jump in the air, m.
    float DoubleJumpHeight = 1.2F;
    /// Jumps allowed in a row, the ground jump included.
    int JumpCount = 2;

    // Dash

    bool CanDash = true;
    /// Vertical factor of the dash; the scene keeps it small.
    float dashUpwardForce = 5;
    /// Dash speed factor.
    float dashForce = 10;
    /// Gravity during the dash, m/s².
    float dashGravity = -9.81F;
    /// Cooldown, s.
    float dashKD = 1;
    /// Duration, s.
    float dashTime = 0.5F;

    // Climbing

    /// Wall search reach beyond the capsule radius, m.
    float WallRaycastDistance = 0.6F;
    LayerMask WallLayer;

    bool IsDashing() const { return _isDashing; }
    /// The camera target's pitch, degrees.
    float CameraPitchTarget() const { return _targetPitch; }
    int RemainingJumps() const { return _remainingJumps; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void JumpAndGravity();
    /// The second jump, in the air.
    void AirJump();
    void CheckGroundAndWall();
    void CheckWall();
    void Move();
    void Dash(Vec3 direction);
    void StepFootsteps(Vec2 move);
    void RotateCamera();
    Vec3 BodyRelative(Vec2 move) const;

    float _targetPitch = 0;
    float _rotationVelocity = 0;
    int _remainingJumps = 0;
    bool _isDashing = false;
    bool _isDashKD = false;
    Vec3 _dashVelocity;
    float _dashTimer = 0;
    float _dashTimerKD = 0;
    Vec3 _wallDirection;
    float _footstepTimer = 0;
};
