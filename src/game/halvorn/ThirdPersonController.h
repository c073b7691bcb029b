#pragma once

#include "engine/physics/CharacterController.h"
#include "game/halvorn/CharacterMotor.h"

namespace Halvorn {

/// Moves the human hider and every bot: walking relative to the camera with smoothed speed and turning, a jump that
/// needs a fresh press, a small vault hop after a climb, wall climbing, pose capsules with a push-out, and the orbit
/// target of the third-person camera. Needs a PlayerInput and a CharacterController on its object.
class ThirdPersonController final : public CharacterMotor {
public:
    /// Radius of the sphere that looks for a climbable wall ahead.
    static constexpr float WallProbeRadius = 0.05F;
    /// Heights above the feet from which the wall is looked for: chest first, then knees.
    static constexpr float WallProbeHigh = 1;
    static constexpr float WallProbeLow = 0.2F;
    /// Moving away from the wall lets go once the direction's dot product with the wall is at most this.
    static constexpr float LetGoDot = -0.2F;
    /// How fast a climbing body turns to face the wall, per second.
    static constexpr float WallTurnRate = 15;
    /// Look input shorter than this, squared, is ignored.
    static constexpr float LookThreshold = 0.01F;

    ThirdPersonController();

    /// Smoothing time of the body's turn toward the movement, 0 to 0.3 s.
    float RotationSmoothTime = 0.12F;
    /// Degrees added to the pitch when the camera target is turned.
    float CameraAngleOverride = 0;
    /// Ignore look input.
    bool LockCameraPosition = false;
    /// Camera pitch at the start, degrees.
    float InitialCameraPitch = 25;
    /// How far ahead a wall is looked for, m.
    float ClimbCheckDistance = 0.5F;
    /// What can be climbed.
    LayerMask WallLayers;

    /// Sets the capsule of the named pose without moving the character; nothing when no entry matches.
    void ForceApplyPoseCollider(const std::string& poseName);
    /// Turns the camera target to face the way the body does, as after a teleport.
    void AlignCameraWithBody();

    /// The camera target's yaw and pitch, degrees.
    float CameraYawTarget() const { return _targetYaw; }
    float CameraPitchTarget() const { return _targetPitch; }

    /// Whether a capsule fits at `position` without touching ground or walls.
    bool IsSpaceFree(const Capsule& capsule, Vec3 position) const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void AfterPoseChange(const Capsule& capsule) override;

    void JumpAndGravity();
    void CheckWall();
    void Move();
    void RotateCamera();
    void PushOut(const Capsule& capsule);

    float _targetYaw = 0;
    float _targetPitch = 0;
    float _targetRotation = 0;
    float _rotationVelocity = 0;
};

} // namespace Halvorn
