/*
 * Drives a third-person character from its input state. Each update settles jumping, climbing and
 * gravity, probes the ground and the wall, and then moves the capsule; the camera target is turned
 * in the late update, after the body has moved. The climbing flag set by the wall probe steers
 * that frame's move and the next frame's jump step. The target heading is kept apart from the
 * body's yaw: movement and the wall test use the heading, while the body turns smoothly towards
 * it.
 */
#include "game/halvorn/ThirdPersonController.h"

#include "engine/physics/Physics.h"
#include "game/halvorn/HalvornInputs.h"

#include <array>
#include <cmath>

namespace Halvorn {
namespace {

/// Rings of the push-out, in steps of this share of the radius, up to the last.
constexpr float PushOutStep = 0.5F;
constexpr int PushOutRings = 8;
constexpr int PushOutDirections = 8;
/// The free-space test lifts the capsule off the floor, and shrinks it a little, so that standing is not overlapping.
constexpr float FreeSpaceLift = 0.1F;
constexpr float FreeSpaceShrink = 0.9F;
/// A flattened wall normal shorter than this, squared, gives no direction to face.
constexpr float FlatNormalMinimum = 0.001F;

} // namespace

ThirdPersonController::ThirdPersonController() : CharacterMotor({.owner = "ThirdPersonController"}) {}

void ThirdPersonController::OnStart() {
    const SceneObject* target = CameraFollowTarget.Get();
    // Without a follow target the camera starts from the body's own yaw.
    _targetYaw = Repeat((target ? *target : Object()).Yaw(), 360);
    _targetPitch = InitialCameraPitch;
    CharacterMotor::OnStart();
    _targetRotation = Object().Yaw();
}

void ThirdPersonController::OnUpdate() {
    // The steps below use both pointers unchecked, so this test has to come first.
    if (!_controller || !_input)
        return;
    JumpAndGravity();
    CheckGround();
    CheckWall();
    Move();
    RaiseClimbingChange();
}

void ThirdPersonController::OnLateUpdate() {
    RotateCamera();
}

void ThirdPersonController::JumpAndGravity() {
    // A body held still, as while the hider paints, neither climbs nor jumps.
    const bool canMove = !_input->disableMovement;
    // Climbing takes the place of gravity and of the jump bookkeeping for the whole frame.
    if (_isClimbing) {
        Climb(canMove);
        return;
    }
    NoteJumpRelease();
    if (Grounded)
        GroundJump(canMove);
    else
        CountDownInAir();
    ApplyGravity();
}

void ThirdPersonController::CheckWall() {
    if (_input->disableMovement)
        return;
    const Vec3 position = Object().Position();
    const Vec3 forward = Object().Forward();
    const QueryFilter walls{.layers = WallLayers, .triggers = Triggers::Ignore};
    std::optional<RayHit> hit = Physics::SphereCast({position + Vec3{0, WallProbeHigh, 0}, forward}, WallProbeRadius,
                                                    ClimbCheckDistance, walls);
    // The second probe runs only when the first misses. One hit is enough; missing with both ends
    // the climb.
    if (!hit)
        hit = Physics::SphereCast({position + Vec3{0, WallProbeLow, 0}, forward}, WallProbeRadius, ClimbCheckDistance,
                                  walls);
    if (!hit) {
        _isClimbing = false;
        return;
    }
    if (!IsZero(_input->move)) {
        // Move sets the heading later in the frame, so this tests the previous one. Against an
        // upright wall the result is 1 heading straight in, 0.5 at 60 degrees off and 0 along it.
        const float facing = glm::dot(DirectionOfYaw(_targetRotation), -hit->normal);
        _isClimbing = facing > LetGoDot;
        if (!_isClimbing)
            return;
    } else {
        // Standing still in front of a wall holds the character on it.
        _isClimbing = true;
    }
    // The normal points out of the wall, so its negative faces the wall. A surface whose normal
    // has a horizontal part shorter than about 0.03 leaves the rotation alone.
    const Vec3 flat = Horizontal(-hit->normal);
    if (SquaredLength(flat) > FlatNormalMinimum)
        Object().SetRotation(
            Slerp(Object().Rotation(), LookRotation(Normalized(flat)), Clamp01(WallTurnRate * Time::Delta())));
}

void ThirdPersonController::Move() {
    // A bot's bad steering value must not poison the position.
    if (HasNaN(_input->move))
        _input->move = {};
    const Vec2 move = _input->move;
    UpdateSpeed(TargetSpeed(move));
    if (!IsZero(move)) {
        // With x as the first argument, forward is 0 degrees and right is 90: at a camera yaw of
        // 30, a push to the right heads for 120.
        _targetRotation = glm::degrees(std::atan2(move.x, move.y)) + CameraYaw();
        // While climbing, CheckWall turns the body to the wall, and a second turn here would work
        // against it.
        if (!_isClimbing) {
            const float yaw =
                SmoothDampAngle(Object().Yaw(), _targetRotation, _rotationVelocity, RotationSmoothTime, Time::Delta());
            Object().SetRotation(FromEuler({0, yaw, 0}));
        }
    }
    const float delta = Time::Delta();
    // The step follows the heading rather than the body's yaw, so a new direction counts before
    // the body has finished turning. Without input the heading stays, and any speed left carries
    // on along it.
    _controller->Move(DirectionOfYaw(_targetRotation) * (_speed * delta) + Vec3{0, _verticalVelocity * delta, 0});
}

void ThirdPersonController::RotateCamera() {
    if (!_input)
        return;
    if (HasNaN(_input->look))
        _input->look = {};
    const Vec2 look = _input->look;
    if (SquaredLength(look) >= LookThreshold && !LockCameraPosition) {
        // Mouse deltas are already a frame's worth; sticks and touch are rates.
        const float multiplier = IsKeyboardMouse() ? 1.0F : Time::Delta();
        _targetYaw += look.x * multiplier;
        _targetPitch += look.y * multiplier;
    }
    _targetYaw = WrapOnce(_targetYaw);
    // The stored pitch itself is clamped, so pushing on past a limit builds up nothing that must
    // be undone on the way back. The override is added only to the target's rotation.
    _targetPitch = std::clamp(WrapOnce(_targetPitch), BottomClamp, TopClamp);
    if (SceneObject* target = CameraFollowTarget)
        target->SetRotation(FromEuler({_targetPitch + CameraAngleOverride, _targetYaw, 0}));
}

void ThirdPersonController::AlignCameraWithBody() {
    _targetYaw = Repeat(Object().Yaw(), 360);
    // The heading has to follow as well, or the next wall test and any remaining speed would still
    // use the old direction. The pitch is kept.
    _targetRotation = Object().Yaw();
    RotateCamera();
}

void ThirdPersonController::ForceApplyPoseCollider(const std::string& poseName) {
    if (!_controller)
        return;
    // An unknown pose name leaves the current capsule in place.
    if (const PoseColliderSettings* pose = FindPose(PoseSettings, poseName))
        ApplyCapsule(*_controller, pose->Resolve(NormalCapsule()));
}

void ThirdPersonController::AfterPoseChange(const Capsule& capsule) {
    PushOut(capsule);
}

bool ThirdPersonController::IsSpaceFree(const Capsule& capsule, Vec3 position) const {
    // The height includes both round ends, so the radius is held to half of it. Height 1.8 and
    // radius 0.3 put the sphere centres 0.6 above and below the middle; height 0.4 with the same
    // radius becomes a single sphere of radius 0.2.
    const float radius = std::min(capsule.radius, capsule.height / 2);
    const float half = capsule.height / 2 - radius;
    const Vec3 center = position + capsule.center + Vec3{0, FreeSpaceLift, 0};
    const Vec3 axis{0, half, 0};
    return !Physics::CheckCapsule(center - axis, center + axis, FreeSpaceShrink * radius,
                                  {.layers = GroundLayers | WallLayers, .triggers = Triggers::Ignore});
}

void ThirdPersonController::PushOut(const Capsule& capsule) {
    const Vec3 position = Object().Position();
    if (IsSpaceFree(capsule, position))
        return;
    const float radius = _controller->Shape().radius;
    // Searches from the inside out, so a spot on the nearest free ring wins. A radius of 0.3 gives
    // rings 0.15 apart, out to 1.2, each tried every 45 degrees. If all 64 spots are taken, the
    // body stays where it is.
    for (int ring = 1; ring <= PushOutRings; ++ring) {
        const float distance = float(ring) * PushOutStep * radius;
        for (int direction = 0; direction < PushOutDirections; ++direction) {
            const Vec3 candidate = position + DirectionOfYaw(float(direction) * 360.0F / PushOutDirections) * distance;
            if (!IsSpaceFree(capsule, candidate))
                continue;
            // The body is set down at the spot with the controller off, because a controller move
            // could be stopped by the geometry in between.
            _controller->SetEnabled(false);
            Object().SetPosition(candidate);
            _controller->SetEnabled(true);
            return;
        }
    }
}

} // namespace Halvorn
