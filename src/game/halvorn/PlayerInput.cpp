#include "game/halvorn/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/UIManager.h"

#include <stdexcept>

namespace Halvorn {
namespace {

/// The key of an action under each scheme.
struct Binding {
    Key keyboard;
    Key gamepad;

    Key For(ControlScheme scheme) const { return scheme == ControlScheme::KeyboardMouse ? keyboard : gamepad; }
};

constexpr Binding JumpBinding{Key::Space, Key::PadA};
constexpr Binding CrouchBinding{Key::C, Key::PadB};
constexpr Binding SprintBinding{Key::Shift, Key::PadLeftStick};
constexpr Binding FireBinding{Key::MouseLeft, Key::PadRightTrigger};

float Axis(const Input& input, Key positive, Key alternative, Key negative, Key negativeAlternative) {
    const bool plus = input.IsHeld(positive) || input.IsHeld(alternative);
    const bool minus = input.IsHeld(negative) || input.IsHeld(negativeAlternative);
    return float(plus) - float(minus);
}

} // namespace

std::string_view ToString(ControlScheme scheme) {
    return scheme == ControlScheme::KeyboardMouse ? "KeyboardMouse" : "Gamepad";
}

void PlayerInput::SwitchCurrentControlScheme(ControlScheme scheme) {
    if (!IsActiveAndEnabled())
        throw std::logic_error{"the player input is not active"};
    _scheme = scheme;
}

bool PlayerInput::IsActionPressed(std::string_view action) const {
    if (!HasActions() || !Input::Exists() || Input::Get().IsModal())
        return false;
    const Input& input = Input::Get();
    if (action == "Jump")
        return input.IsHeld(JumpBinding.For(_scheme));
    if (action == "Crouch")
        return input.IsHeld(CrouchBinding.For(_scheme));
    return false;
}

void PlayerInput::OnEnable() {
    _delivered.reset();
}

void PlayerInput::OnUpdate() {
    HalvornInputs* inputs = Object().Get<HalvornInputs>();
    if (!inputs || !Input::Exists())
        return;
    FollowLastDevice();
    const Input& input = Input::Get();
    Delivered now;
    // The mouse turns the view only while captured, and not in the frame the capture begins, whose motion is the jump
    // of the cursor to the middle rather than the player's.
    const bool captured = input.IsCursorCaptured();
    const bool mouseLooks = captured && std::exchange(_wasCaptured, captured);
    _wasCaptured = captured;
    if (!input.IsModal()) {
        const bool world = IsWorldInputAllowed();
        now.move = ReadMove();
        now.look = world && (mouseLooks || _scheme == ControlScheme::Gamepad) ? ReadLook() : Vec2{};
        now.zoom = ReadZoom();
        now.jump = input.IsHeld(JumpBinding.For(_scheme));
        now.sprint = input.IsHeld(SprintBinding.For(_scheme));
        now.crouch = input.IsHeld(CrouchBinding.For(_scheme));
        // A click on a button is not a shot, unless the cursor is captured and so aims at the world; a held fire that
        // started in the world goes on.
        const bool pressOnUI = _scheme == ControlScheme::KeyboardMouse && !input.IsCursorCaptured() &&
                               UISystem::Exists() && UISystem::Get().IsPointerOverUI() &&
                               input.WasPressed(Key::MouseLeft);
        const bool wasFiring = _delivered && _delivered->fire;
        now.fire = world && input.IsHeld(FireBinding.For(_scheme)) && (wasFiring || !pressOnUI);
        if (_scheme == ControlScheme::KeyboardMouse) {
            now.middle = input.IsHeld(Key::MouseMiddle);
            now.pointer = input.MousePosition();
        }
    }
    Deliver(*inputs, now);
}

void PlayerInput::FollowLastDevice() {
    if (!_autoSwitch)
        return;
    switch (Input::Get().LastDevice()) {
    case Device::KeyboardMouse: _scheme = ControlScheme::KeyboardMouse; break;
    case Device::Gamepad: _scheme = ControlScheme::Gamepad; break;
    case Device::Touch:
        // Fingers reach the character through the on-screen controls; the scheme stays as it was.
        break;
    }
}

bool PlayerInput::IsWorldInputAllowed() {
    if (!UI::UIManager::InstanceIsNotNull())
        return true;
    const UI::UIWindow* top = UI::UIManager::Instance()->GetCurrentWindow();
    return !top || dynamic_cast<const UI::GameplayMenu*>(top);
}

Vec2 PlayerInput::ReadMove() const {
    const Input& input = Input::Get();
    if (_scheme == ControlScheme::Gamepad)
        return input.LeftStick();
    const Vec2 keys{Axis(input, Key::D, Key::Right, Key::A, Key::Left),
                    Axis(input, Key::W, Key::Up, Key::S, Key::Down)};
    return IsZero(keys) ? keys : Normalized(keys);
}

Vec2 PlayerInput::ReadLook() const {
    const Input& input = Input::Get();
    // Screen y points up and positive pitch looks down: pushing the mouse or the stick up looks up.
    if (_scheme == ControlScheme::Gamepad)
        return Vec2{input.RightStick().x, -input.RightStick().y} * stickLookGain;
    return Vec2{input.MouseDelta().x, -input.MouseDelta().y} * mouseLookGain;
}

float PlayerInput::ReadZoom() const {
    const Input& input = Input::Get();
    if (_scheme == ControlScheme::KeyboardMouse)
        return input.WheelDelta();
    return (float(input.IsHeld(Key::PadUp)) - float(input.IsHeld(Key::PadDown))) * dpadZoomRate * Time::Delta();
}

void PlayerInput::Deliver(HalvornInputs& inputs, const Delivered& now) {
    const bool all = !_delivered;
    const Delivered before = all ? Delivered{} : *_delivered;
    _delivered = now;
    if (all || now.move != before.move)
        inputs.OnMove(now.move);
    if (all || now.look != before.look)
        inputs.OnLook(now.look);
    if (all || now.zoom != before.zoom) {
        if (_scheme == ControlScheme::KeyboardMouse)
            inputs.OnZoom(Vec2{0, now.zoom});
        else
            inputs.OnZoom(now.zoom);
    }
    if (all || now.jump != before.jump) {
        inputs.OnJump(now.jump);
        // The gamepad climbs through the held jump, as the on-screen jump button does.
        if (_scheme == ControlScheme::Gamepad || before.jump)
            inputs.jumpHeld = now.jump && _scheme == ControlScheme::Gamepad;
    }
    if (all || now.sprint != before.sprint)
        inputs.OnSprint(now.sprint);
    if (all || now.fire != before.fire)
        inputs.OnFire(now.fire);
    if (all || now.middle != before.middle)
        inputs.OnMiddleClick(now.middle);
    if (all || now.crouch != before.crouch)
        inputs.OnCrouch(now.crouch);
    if (all || now.pointer != before.pointer)
        inputs.OnPointerPosition(now.pointer);
}

} // namespace Halvorn
