#pragma once

#include "game/halvorn/PlayerInput.h"
#include "game/halvorn/PoseColliderSettings.h"

#include <vector>

namespace Engine {
class CharacterController;
}

namespace Halvorn {

class HalvornInputs;

/// The settings in which the two controllers start out differently.
struct MotorDefaults {
    /// Names the controller in its warnings.
    std::string_view owner = "CharacterMotor";
    float moveSpeed = 2;
    float jumpTimeout = 0.5F;
    float groundedRadius = 0.28F;
    float topClamp = 70;
    float bottomClamp = -30;
};

/// What the third- and first-person controllers share: the speed smoothing, the held jump, the ground check, the pose
/// capsules and the climbing notice. Only the human's controllers take the pose events from the bus and tell the bus
/// about climbing; a bot's would otherwise take the human's pose and switch the human's climb-down button.
class CharacterMotor : public Component {
public:
    /// Terminal fall speed, m/s: gravity stops adding beyond it.
    static constexpr float TerminalVelocity = 53;
    /// While climbing, the walking speed is divided by this.
    static constexpr float ClimbSpeedDivisor = 1.5F;
    /// A current speed this close to the target is taken as the target.
    static constexpr float SpeedSnapWindow = 0.1F;
    /// A body whose last step was let through less than this share is blocked, rather than sliding along a wall.
    static constexpr float BlockedShare = 0.25F;
    /// Opacity of the ground-check sphere in the preview.
    static constexpr float PreviewAlpha = 0.35F;
    /// Ground time after a climb within which a jump is only the small vault hop.
    static constexpr float VaultWindow = 0.2F;
    /// The vault hop rises by this much, m.
    static constexpr float VaultHopHeight = 0.1F;
    /// A grounded character is held down with this vertical speed, m/s.
    static constexpr float GroundStickSpeed = -2;

    // Player

    /// Walking speed, m/s.
    float MoveSpeed = 2;
    /// Acceleration and deceleration factor.
    float SpeedChangeRate = 10;
    /// Jump height, m.
    float JumpHeight = 1.2F;
    /// The character's own gravity, m/s².
    float Gravity = -15;
    /// Seconds after landing before the next ground jump.
    float JumpTimeout = 0.5F;
    /// Seconds in the air before the fall timer runs out.
    float FallTimeout = 0.15F;

    // Player grounded

    /// Result of the ground check.
    bool Grounded = true;
    /// Vertical offset of the ground-check sphere; negative raises it above the feet.
    float GroundedOffset = -0.14F;
    float GroundedRadius = 0.28F;
    /// What counts as ground; level geometry only.
    LayerMask GroundLayers;

    // Camera

    /// The camera rig's follow target, turned by the look input.
    Handle<SceneObject> CameraFollowTarget;
    /// Highest and lowest camera pitch, degrees; positive looks down.
    float TopClamp = 70;
    float BottomClamp = -30;
    /// The main camera's object; found by its tag when not set.
    Handle<SceneObject> mainCamera;

    // Climbing

    /// Vertical climbing speed, m/s.
    float ClimbSpeed = 2;

    // Pose collider settings

    /// The capsule of each pose.
    std::vector<PoseColliderSettings> PoseSettings;

    /// The current horizontal speed, m/s.
    float Speed() const { return _speed; }
    bool IsClimbing() const { return _isClimbing; }
    /// The capsule the character had when it started.
    const Capsule& NormalCapsule() const { return _normalCapsule; }

    /// Takes the capsule of the pose of that name; a name without an entry restores the normal capsule.
    void HandlePoseSelected(const std::string& poseName);
    /// Restores the normal capsule.
    void HandlePoseCleared();
    /// Whether this character is one of the human's avatars, as opposed to a bot.
    bool IsLocalPlayer() const;

    /// Receivers of the animation events of those names; the body's sounds play elsewhere.
    void OnFootstep() {}
    void OnLand() {}

protected:
    explicit CharacterMotor(const MotorDefaults& defaults = {});

    void OnCreate() override;
    /// Finds the parts on the object, picks the control scheme, records the normal capsule, fills the countdowns and,
    /// for the human only, takes the pose events.
    void OnStart() override;
    /// Shows the ground-check sphere, green on the ground and red in the air.
    void OnDrawSelected(DebugDraw& draw) override;

    /// Called once the capsule has changed for a pose: the third-person controller moves out of anything it now
    /// overlaps.
    virtual void AfterPoseChange(const Capsule& /*capsule*/) {}

    /// The target speed for `move`; `move` must be free of not-a-number values.
    float TargetSpeed(Vec2 move) const;
    /// Moves `_speed` toward `target` from the current speed.
    void UpdateSpeed(float target);
    /// The speed the body goes at now: the one asked for last, or the real one when a wall stops it.
    float CurrentSpeed() const;
    /// Jump held on the input state, or the device's "Jump" action.
    bool IsJumpHeld() const;
    /// Climb down held on the input state, or the device's "Crouch" action.
    bool IsClimbDownHeld() const;
    /// Whether the device's "Jump" action is held.
    bool IsJumpActionPressed() const;
    /// Whether the human plays with mouse and keyboard now; look is then already per frame.
    bool IsKeyboardMouse() const;
    /// `Grounded` from a sphere at the feet against `GroundLayers`.
    void CheckGround();
    /// Tells the bus, for the human only, when climbing began or ended since the last call.
    void RaiseClimbingChange();
    /// Clears the fresh-press rule once the jump is let go, in the air too: a press in the frame of landing would
    /// otherwise never jump.
    void NoteJumpRelease();
    /// On a wall: climbs while jump or climb down is held, unless `canMove` is false, and opens the vault window for
    /// the landing at the top.
    void Climb(bool canMove);
    /// On the ground: holds the body down, and jumps on a fresh press once the jump countdown has run out, only the
    /// small vault hop just after a climb. True when it jumped.
    bool GroundJump(bool canJump);
    /// In the air: the jump countdown waits for the landing, the fall countdown runs, and a jump let go is dropped.
    void CountDownInAir();
    /// Gravity's pull on the vertical speed for this frame.
    void ApplyGravity();
    /// The main camera's yaw, degrees; 0 without a main camera.
    float CameraYaw() const;

    CharacterController* _controller = nullptr;
    HalvornInputs* _input = nullptr;
    PlayerInput* _playerInput = nullptr;

    float _speed = 0;
    float _verticalVelocity = 0;
    float _jumpTimeoutDelta = 0;
    float _fallTimeoutDelta = 0;
    float _vaultJumpTimer = 0;
    bool _requireNewJumpPress = false;
    bool _isClimbing = false;

private:
    void ApplyPose(const Capsule& capsule);
    /// Picks the scheme of the device last used; a failure, as on a bot's inert input, is only a warning.
    void SwitchControlSchemeAtStart();

    std::string_view _owner;

    Capsule _normalCapsule;
    bool _wasClimbing = false;
};

/// Whether either component is not a number.
inline bool HasNaN(Vec2 value) {
    return value != value;
}

/// Wraps an angle once toward -360..360, as the camera angles are.
inline float WrapOnce(float degrees) {
    if (degrees < -360)
        return degrees + 360;
    if (degrees > 360)
        return degrees - 360;
    return degrees;
}

/// Rounds to three decimals, halves to the even neighbour, so that speeds settle on stable values.
float RoundToThousandths(float value);

} // namespace Halvorn
