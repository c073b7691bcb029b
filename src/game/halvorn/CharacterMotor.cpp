/*
 * Holds the state and the single steps from which a derived controller builds its frame: ground
 * check, climbing, ground or air handling, gravity and speed smoothing. The steps work on the same
 * vertical speed, countdowns, vault timer and fresh-press flag, so the order in which they are
 * called matters. They only work out speeds and do not move the body. OnStart has to run first,
 * because it finds the parts; Climb and CountDownInAir use the input state without a null check.
 */
#include "game/halvorn/CharacterMotor.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/DebugDraw.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

#include <cmath>

namespace Halvorn {

// 1.23456 is scaled to 1234.56, rounded to 1235 and returned as 1.235. Halves go to the even
// neighbour because nearbyint follows the default floating-point rounding mode.
float RoundToThousandths(float value) {
    return std::nearbyint(value * 1000.0F) / 1000.0F;
}

CharacterMotor::CharacterMotor(const MotorDefaults& defaults)
    : MoveSpeed(defaults.moveSpeed), JumpTimeout(defaults.jumpTimeout), GroundedRadius(defaults.groundedRadius),
      TopClamp(defaults.topClamp), BottomClamp(defaults.bottomClamp), _owner(defaults.owner) {}

void CharacterMotor::OnCreate() {
    if (!mainCamera)
        if (const Camera* camera = Camera::Main())
            mainCamera = camera->Object();
}

void CharacterMotor::OnStart() {
    _controller = Object().Get<CharacterController>();
    _input = Object().Get<HalvornInputs>();
    _playerInput = Object().Get<PlayerInput>();
    SwitchControlSchemeAtStart();
    // Recorded before the pose events are taken, since every pose is resolved from this capsule
    // and clearing a pose returns to it.
    if (_controller)
        _normalCapsule = _controller->Shape();
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
    // A bot's controller would otherwise take the human's pose and be pushed out of its hiding place.
    EventManager* bus = Bus();
    if (bus && IsLocalPlayer()) {
        Keep(bus->OnPoseSelected.Subscribe(*this, &CharacterMotor::HandlePoseSelected));
        Keep(bus->OnPoseCleared.Subscribe(*this, &CharacterMotor::HandlePoseCleared));
    }
}

bool CharacterMotor::IsLocalPlayer() const {
    const SceneObject& root = Object().Root();
    // Compared by root, so that a controller on a child object of the avatar still matches.
    if (const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance())
        return roles->hiderPlayer == &root || roles->hunterPlayer == &root;
    // Without a role manager the human's character is the one its devices drive.
    const PlayerInput* devices = Object().Get<PlayerInput>();
    return devices && devices->IsEnabled();
}

void CharacterMotor::HandlePoseSelected(const std::string& poseName) {
    if (!_controller)
        return;
    const PoseColliderSettings* pose = FindPose(PoseSettings, poseName);
    if (!pose) {
        HandlePoseCleared();
        return;
    }
    // Resolved from the normal capsule, not the current one, so that going from pose to pose does
    // not pile up changes.
    ApplyPose(pose->Resolve(_normalCapsule));
}

void CharacterMotor::HandlePoseCleared() {
    if (_controller)
        ApplyPose(_normalCapsule);
}

void CharacterMotor::ApplyPose(const Capsule& capsule) {
    ApplyCapsule(*_controller, capsule);
    AfterPoseChange(capsule);
}

float CharacterMotor::TargetSpeed(Vec2 move) const {
    if (IsZero(move))
        return 0;
    const float base = _isClimbing ? MoveSpeed / ClimbSpeedDivisor : MoveSpeed;
    // Without analog movement any non-zero input asks for the full pace: 2 m/s, or 2 / 1.5 = 1.33
    // while climbing. With it, an input of length 0.5 asks for half of that.
    const float magnitude = _input && _input->analogMovement ? glm::length(move) : 1.0F;
    return base * magnitude;
}

float CharacterMotor::CurrentSpeed() const {
    if (!_controller)
        return _speed;
    const float real = glm::length(Horizontal(_controller->Velocity()));
    // A body stopped by a wall it walks into loses its stride. One that slides along a wall keeps the speed it was
    // asked for: measured from the slide, it would lose a share of its speed in every frame, so that it crawled
    // along walls, the more slowly the higher the frame rate.
    const float through = _speed > SpeedSnapWindow ? real / _speed : 1.0F;
    // With 2 m/s asked for, a real 0.4 is a share of 0.2 and is returned as it is, while a slide
    // at 1.2 is a share of 0.6 and still counts as 2.
    return through < BlockedShare ? real : _speed;
}

void CharacterMotor::UpdateSpeed(float target) {
    const float current = CurrentSpeed();
    if (std::abs(current - target) <= SpeedSnapWindow) {
        _speed = target;
        return;
    }
    // From 0 toward 2 at a rate of 10, a frame of 0.02 s gives a factor of 0.2 and a speed of 0.4.
    // Such a step covers only part of the gap, so it is the snap above that settles the speed
    // exactly on the target.
    _speed = RoundToThousandths(Lerp(current, target, Clamp01(SpeedChangeRate * Time::Delta())));
}

bool CharacterMotor::IsJumpActionPressed() const {
    return _playerInput && _playerInput->IsActionPressed("Jump");
}

bool CharacterMotor::IsJumpHeld() const {
    return (_input && _input->jumpHeld) || IsJumpActionPressed();
}

bool CharacterMotor::IsClimbDownHeld() const {
    return (_input && _input->crouchHeld) || (_playerInput && _playerInput->IsActionPressed("Crouch"));
}

bool CharacterMotor::IsKeyboardMouse() const {
    return _playerInput && _playerInput->IsCurrent(ControlScheme::KeyboardMouse);
}

void CharacterMotor::CheckGround() {
    const Vec3 center = Object().Position() - Vec3{0, GroundedOffset, 0};
    // An offset of -0.14 puts the centre 0.14 above the object's position, so a radius of 0.28
    // reaches 0.14 below it.
    Grounded = Physics::CheckSphere(center, GroundedRadius, {.layers = GroundLayers, .triggers = Triggers::Ignore});
}

void CharacterMotor::RaiseClimbingChange() {
    const bool changed = _isClimbing != _wasClimbing;
    // Stored before the early return, so that a change is dealt with once even when no notice goes
    // out.
    _wasClimbing = _isClimbing;
    if (!changed || !IsLocalPlayer())
        return;
    if (EventManager* bus = Bus())
        bus->OnClimbingStateChanged.Raise(_isClimbing);
}

void CharacterMotor::SwitchControlSchemeAtStart() {
    if (!_playerInput)
        return;
    // An exception must not leave OnStart, which still has the capsule, the countdowns and the
    // pose events to set up after this call.
    try {
        const Input* input = Input::Exists() ? &Input::Get() : nullptr;
        // Every computer has a mouse and a keyboard; a gamepad takes over when it was the last thing used.
        const bool gamepad = input && input->HasGamepad() && input->LastDevice() == Device::Gamepad;
        _playerInput->SwitchCurrentControlScheme(gamepad ? ControlScheme::Gamepad : ControlScheme::KeyboardMouse);
    } catch (const std::exception& failure) {
        Log::Warning("[{}] Failed to switch control scheme on {} (probably an inactive PlayerInput on a Bot). "
                     "Exception: {}",
                     _owner, Object().Name(), failure.what());
    }
}

void CharacterMotor::NoteJumpRelease() {
    if (!IsJumpHeld())
        _requireNewJumpPress = false;
}

void CharacterMotor::Climb(bool canMove) {
    // Lets a landing straight from the climb jump at once; a frame handled by CountDownInAir in
    // between puts the full wait back.
    _jumpTimeoutDelta = 0;
    _fallTimeoutDelta = FallTimeout;
    _vaultJumpTimer = VaultWindow;
    // Up wins when both directions are held.
    const bool up = _input->jumpHeld || (IsKeyboardMouse() && IsJumpActionPressed());
    if (up && canMove)
        _verticalVelocity = ClimbSpeed;
    else if (IsClimbDownHeld() && canMove)
        _verticalVelocity = -ClimbSpeed;
    else
        _verticalVelocity = 0;
}

bool CharacterMotor::GroundJump(bool canJump) {
    _fallTimeoutDelta = FallTimeout;
    // Only a downward speed is replaced: a fresh jump's upward speed has to survive the frames in
    // which the sphere still touches the ground.
    if (_verticalVelocity < 0)
        _verticalVelocity = GroundStickSpeed;
    const bool held = IsJumpHeld();
    if (!held)
        _requireNewJumpPress = false;
    const bool jumps = held && canJump && !_requireNewJumpPress && _jumpTimeoutDelta <= 0;
    if (jumps) {
        const float height = _vaultJumpTimer > 0 ? VaultHopHeight : JumpHeight;
        // The launch speed that just reaches the height, from v² = 2gh: 1.2 m at -15 gives √36 = 6
        // m/s, and the 0.1 m hop gives √3, about 1.73. Gravity has to be negative, or the root has
        // no real value.
        _verticalVelocity = std::sqrt(height * -2 * Gravity);
        _vaultJumpTimer = 0;
        // A jump that stays held does not repeat on the next landing; it has to be let go first.
        _requireNewJumpPress = true;
    }
    const float delta = Time::Delta();
    if (_vaultJumpTimer > 0)
        _vaultJumpTimer -= delta;
    if (_jumpTimeoutDelta >= 0)
        _jumpTimeoutDelta -= delta;
    return jumps;
}

void CharacterMotor::CountDownInAir() {
    _jumpTimeoutDelta = JumpTimeout;
    if (_fallTimeoutDelta >= 0)
        _fallTimeoutDelta -= Time::Delta();
    if (!IsJumpHeld())
        _input->jump = false;
}

void CharacterMotor::ApplyGravity() {
    if (_verticalVelocity < TerminalVelocity)
        _verticalVelocity += Gravity * Time::Delta();
}

float CharacterMotor::CameraYaw() const {
    const SceneObject* camera = mainCamera.Get();
    // OnCreate may have run before there was a main camera, so it is looked up again here, for
    // this call only.
    if (!camera)
        if (const Camera* main = Camera::Main())
            camera = &main->Object();
    return camera ? camera->Yaw() : 0.0F;
}

void CharacterMotor::OnDrawSelected(DebugDraw& draw) {
    draw.color = (Grounded ? Colors::Green : Colors::Red).WithAlpha(PreviewAlpha);
    draw.Sphere(Object().Position() - Vec3{0, GroundedOffset, 0}, GroundedRadius, DebugDraw::Style::Filled);
}

} // namespace Halvorn
