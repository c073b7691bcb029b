/*
 * Drives the hunter's body on top of the shared character motor: jumping, wall climbing, dashing,
 * footsteps and view. Each update settles the vertical speed first, then probes ground and wall,
 * then moves, so jumping works with the ground and climbing state left by the previous update. The
 * view turns in the late update, after the body has moved. Jump and dash draw on the shared input
 * state, where a used jump is cleared.
 */
#include "game/hunter/FirstPersonController.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"

#include <cmath>

using namespace Halvorn;

namespace {

/// The wall reach when there is no controller to take the radius from.
constexpr float FallbackRadius = 0.5F;
/// Move input shorter than this, and speeds below it, make no footsteps.
constexpr float FootstepThreshold = 0.1F;

} // namespace

FirstPersonController::FirstPersonController()
    : CharacterMotor({.owner = "FirstPersonController",
                      .moveSpeed = 4,
                      .jumpTimeout = 0.1F,
                      .groundedRadius = 0.5F,
                      .topClamp = 90,
                      .bottomClamp = -90}) {}

void FirstPersonController::OnStart() {
    CharacterMotor::OnStart();
    _remainingJumps = JumpCount;
    // Starts from the pitch the scene gave the target, so the first look input does not snap the
    // view.
    if (const SceneObject* target = CameraFollowTarget)
        _targetPitch = WrapOnce(ToEuler(target->LocalRotation()).x);
}

void FirstPersonController::OnUpdate() {
    if (!_controller || !_input)
        return;
    // A bad value from any writer must not poison the position or the view.
    if (HasNaN(_input->move))
        _input->move = {};
    JumpAndGravity();
    CheckGroundAndWall();
    Move();
    RaiseClimbingChange();
}

void FirstPersonController::OnLateUpdate() {
    RotateCamera();
}

void FirstPersonController::JumpAndGravity() {
    // Climbing replaces the whole jump and gravity step, so the gravity below does not pull on a
    // climbing body.
    if (_isClimbing) {
        Climb(true);
        return;
    }
    NoteJumpRelease();
    if (Grounded) {
        if (GroundJump(true)) {
            // The ground jump counts as one of the jumps. Its input is cleared at once, or the
            // next update in the air would spend it on an air jump.
            _remainingJumps = JumpCount - 1;
            _input->jump = false;
        }
    } else {
        AirJump();
        CountDownInAir();
    }
    ApplyGravity();
}

void FirstPersonController::AirJump() {
    if (_remainingJumps > 0 && _input->jump) {
        --_remainingJumps;
        // This is the take-off speed that reaches the height, v = sqrt(2gh), and needs a negative
        // Gravity: a height of 1.2 with -15 would give sqrt(36) = 6. It replaces the current
        // speed, so a falling body rises just as high.
        _verticalVelocity = std::sqrt(DoubleJumpHeight * -2 * Gravity);
        _input->jump = false;
    }
}

void FirstPersonController::CheckGroundAndWall() {
    CheckGround();
    _input->IsGround = Grounded;
    // Just after take-off the ground probe can still touch. Refilling only while not rising keeps
    // that from handing back the jump just spent.
    if (Grounded && _verticalVelocity <= 0)
        _remainingJumps = JumpCount;
    CheckWall();
}

void FirstPersonController::CheckWall() {
    // On the wall the probe follows the wall rather than the body, so looking around does not
    // break the hold.
    const Vec3 direction = _isClimbing ? _wallDirection : Object().Forward();
    const float reach = (_controller ? _controller->Shape().radius : FallbackRadius) + WallRaycastDistance;
    const Vec3 position = Object().Position();
    const QueryFilter walls{.layers = WallLayer, .triggers = Triggers::Ignore};
    std::optional<RayHit> hit = Physics::Raycast({position + Vec3{0, WallProbeHigh, 0}, direction}, reach, walls);
    // The low probe is a second chance, so the wall still counts when only the lower ray meets it.
    if (!hit)
        hit = Physics::Raycast({position + Vec3{0, WallProbeLow, 0}, direction}, reach, walls);
    if (!hit) {
        _isClimbing = false;
        return;
    }
    _wallDirection = -hit->normal;
    const Vec2 move = _input->move;
    // Without move input, having the wall in reach is enough to hold on.
    if (IsZero(move)) {
        _isClimbing = true;
        return;
    }
    // Input straight into the wall gives 1, along it 0 and away from it -1; the hold lasts only
    // above LetGoDot.
    _isClimbing = glm::dot(Normalized(BodyRelative(move)), _wallDirection) > LetGoDot;
}

Vec3 FirstPersonController::BodyRelative(Vec2 move) const {
    return Object().Right() * move.x + Object().Forward() * move.y;
}

void FirstPersonController::Move() {
    const Vec2 move = _input->move;
    UpdateSpeed(TargetSpeed(move));
    const Vec3 direction = IsZero(move) ? Vec3{} : Normalized(BodyRelative(move));
    // Without move input a dash goes where the body faces.
    Dash(IsZero(direction) ? Object().Forward() : direction);
    const float delta = Time::Delta();
    if (_isDashing) {
        // A dash runs on its own velocity and gravity; the walking and vertical speeds are not
        // applied until it ends.
        _dashVelocity.y += dashGravity * delta;
        _dashTimer -= delta;
        _controller->Move(_dashVelocity * delta);
        if (_dashTimer <= 0)
            _isDashing = false;
    } else {
        _controller->Move(direction * (_speed * delta) + Vec3{0, _verticalVelocity * delta, 0});
        StepFootsteps(move);
    }
    // The cooldown starts with the dash and runs during it, so a 0.2 s dash with a cooldown of 1 s
    // leaves 0.8 s to wait.
    _dashTimerKD -= delta;
    if (_dashTimerKD <= 0)
        _isDashKD = false;
}

void FirstPersonController::Dash(Vec3 direction) {
    if (!CanDash || !_input->sprint || _isDashing || _isDashKD)
        return;
    _isDashing = true;
    _isDashKD = true;
    _dashTimerKD = dashKD;
    const Vec3 unit = Normalized(direction);
    // The upward part is a factor of dashForce, not a speed: 0.2 with a force of 10 gives 2.
    _dashVelocity = Vec3{unit.x * dashForce, dashUpwardForce * dashForce, unit.z * dashForce};
    _dashTimer = dashTime;
}

void FirstPersonController::StepFootsteps(Vec2 move) {
    if (!Grounded || glm::length(move) <= FootstepThreshold || _speed <= FootstepThreshold) {
        _footstepTimer = 0;
        return;
    }
    // Time is weighted by speed, so at half of MoveSpeed the steps come half as often.
    _footstepTimer += Time::Delta() * _speed / MoveSpeed;
    if (_footstepTimer < FootstepInterval)
        return;
    _footstepTimer = 0;
    if (auto* sound = Object().Get<Vantro::Audio::LocalAudioSource>())
        sound->PlayFootstep();
}

void FirstPersonController::RotateCamera() {
    if (!_input)
        return;
    if (HasNaN(_input->look))
        _input->look = {};
    const Vec2 look = _input->look;
    // The threshold is compared with a squared length, so it must be given squared.
    if (SquaredLength(look) < LookThreshold)
        return;
    // Mouse input is already a distance per frame, while a stick gives a rate that has to be
    // scaled by the frame time.
    const float multiplier = IsKeyboardMouse() ? 1.0F : Time::Delta();
    _rotationVelocity = multiplier * RotationSpeed * look.x;
    _targetPitch = std::clamp(WrapOnce(_targetPitch + multiplier * look.y * RotationSpeed), BottomClamp, TopClamp);
    // Pitch tilts only the follow target and yaw turns the whole body, which keeps the movement
    // directions level.
    if (SceneObject* target = CameraFollowTarget)
        target->SetLocalRotation(FromEuler({_targetPitch, 0, 0}));
    Object().SetRotation(AngleAxis(_rotationVelocity, Axis::Up) * Object().Rotation());
}
