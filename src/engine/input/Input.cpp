/*
 * Turns queued device events into the state that one frame sees. BeginFrame copies the old key
 * state, clears the per-frame values, then applies events in order until an Apply overload refuses
 * one. Presses and releases come from comparing _held with _heldBefore, so the copy must precede
 * the first event.
 */
#include "engine/input/Input.h"

namespace Engine {
namespace {

using namespace InputEvents;

constexpr float StickDeadZone = 0.18F;

bool IsGamepadKey(Key key) {
    // Relies on the pad keys standing last in Key.
    return key >= Key::PadA;
}

bool IsMouseKey(Key key) {
    return key >= Key::MouseLeft && key <= Key::MouseMiddle;
}

} // namespace

void Input::BeginFrame() {
    _heldBefore = _held;
    _mouseDelta = {};
    _wheelDelta = 0;
    _lastSeenTouchId = _lastTouchId;
    _wasModal = _modalHolds > 0;
    _lifted.clear();
    _wasFocusLost = false;

    // The refused event and those behind it stay queued, which keeps their order. Down, up, down
    // of one key in a single batch therefore takes three frames.
    auto next = _queue.begin();
    while (next != _queue.end() && std::visit([this](const auto& event) { return Apply(event); }, *next))
        ++next;
    _queue.erase(_queue.begin(), next);
}

// The result points into _touches, so it holds good only until the next BeginFrame.
const Touch* Input::FindTouch(int id) const {
    const auto found = std::ranges::find(_touches, id, &Touch::id);
    return found == _touches.end() ? nullptr : &*found;
}

Pointer Input::GetPointer() const {
    if (!_touchIsPointer)
        return {_mousePosition, IsHeld(Key::MouseLeft)};
    return _touches.empty() ? Pointer{_lastTouchPosition, false} : Pointer{_touches.front().position, true};
}

bool Input::Apply(const KeyChanged& event) {
    const auto index = std::size_t(event.key);
    // A repeat of the present state is used up here, before the check below could make it hold
    // back the queue.
    if (event.key == Key::None || _held[index] == event.isDown)
        return true;
    if (_held[index] != _heldBefore[index])
        return false;
    _held[index] = event.isDown;
    if (event.isDown) {
        _lastDevice = IsGamepadKey(event.key) ? Device::Gamepad : Device::KeyboardMouse;
        _touchIsPointer &= !IsMouseKey(event.key);
    }
    return true;
}

bool Input::Apply(const MouseMoved& event) {
    // A click is seen where it happened, not where the mouse went afterwards.
    if (WasPressed(Key::MouseLeft) || WasReleased(Key::MouseLeft))
        return false;
    _mousePosition = event.position;
    _mouseDelta += event.delta;
    if (_touches.empty()) {
        _lastDevice = Device::KeyboardMouse;
        _touchIsPointer = false;
    }
    return true;
}

bool Input::Apply(const WheelTurned& event) {
    _wheelDelta += event.notches * WheelNotch;
    _lastDevice = Device::KeyboardMouse;
    return true;
}

bool Input::Apply(const FingerChanged& event) {
    // _touches and _fingers share their slots, so each push or erase must be done on both.
    const auto slot = std::ranges::find(_fingers, event.finger) - _fingers.begin();
    if (slot == std::ssize(_fingers)) {
        if (event.phase != FingerChanged::Phase::Down)
            return true;
        // With indices 0 and 2 taken, the new finger gets 1.
        int index = 0;
        while (std::ranges::find(_touches, index, &Touch::fingerIndex) != _touches.end())
            ++index;
        _touches.push_back({++_lastTouchId, index, event.position});
        _fingers.push_back(event.finger);
    } else if (Touch& touch = _touches[std::size_t(slot)]; touch.id > _lastSeenTouchId) {
        // The finger came down in this frame, so its move or lift waits until that has been seen.
        return false;
    } else if (event.phase == FingerChanged::Phase::Up) {
        _lifted.push_back({touch.id, touch.fingerIndex, event.position});
        _touches.erase(_touches.begin() + slot);
        _fingers.erase(_fingers.begin() + slot);
    } else {
        touch.position = event.position;
    }
    _lastTouchPosition = event.position;
    _lastDevice = Device::Touch;
    _touchIsPointer = true;
    return true;
}

bool Input::Apply(const StickMoved& event) {
    // Rescaled so that movement starts from 0 at the dead zone's edge: a push of 0.59 gives (0.59
    // - 0.18) / 0.82 = 0.5.
    const float deflection = InverseLerp(StickDeadZone, 1, glm::length(event.value));
    _sticks[std::size_t(event.side)] = Normalized(event.value) * deflection;
    if (deflection > 0)
        _lastDevice = Device::Gamepad;
    return true;
}

bool Input::Apply(const GamepadConnected& event) {
    _hasGamepad = event.isConnected;
    if (!_hasGamepad) {
        std::fill(_held.begin() + std::ptrdiff_t(Key::PadA), _held.end(), false);
        _sticks = {};
    }
    return true;
}

bool Input::Apply(const FocusLost&) {
    _held = {};
    _sticks = {};
    // Copied before the clear below, so each touch is reported as lifted where it last was.
    _lifted.insert(_lifted.end(), _touches.begin(), _touches.end());
    _wasFocusLost = true;
    _touches.clear();
    _fingers.clear();
    return true;
}

} // namespace Engine
