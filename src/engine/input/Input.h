#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"

#include <array>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace Engine {

/// Every key and button that can be held. Keys are named by their place on a US keyboard.
enum class Key : std::uint8_t {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Enter, Escape, Shift, Up, Down, Left, Right,
    MouseLeft, MouseRight, MouseMiddle,
    PadA, PadB, PadX, PadY, PadStart, PadLeftStick, PadLeftShoulder, PadRightShoulder, PadRightTrigger,
    PadUp, PadDown, PadLeft, PadRight,
    // clang-format on
    Count,
};

enum class Device { KeyboardMouse, Gamepad, Touch };

/// What devices report. Positions are screen pixels from the bottom left; y points up everywhere.
namespace InputEvents {
struct KeyChanged {
    Key key = Key::None;
    bool isDown = false;
};
struct MouseMoved {
    Vec2 position;
    Vec2 delta;
};
struct WheelTurned {
    float notches = 0;
};
struct FingerChanged {
    enum class Phase { Down, Moved, Up };
    /// Any number that tells this finger from the others that are down.
    std::int64_t finger = 0;
    Phase phase = Phase::Down;
    Vec2 position;
};
struct StickMoved {
    enum class Side { Left, Right };
    Side side = Side::Left;
    /// Each axis -1..1, before the dead zone.
    Vec2 value;
};
struct GamepadConnected {
    bool isConnected = true;
};
struct FocusLost {};
} // namespace InputEvents

using InputEvent =
    std::variant<InputEvents::KeyChanged, InputEvents::MouseMoved, InputEvents::WheelTurned, InputEvents::FingerChanged,
                 InputEvents::StickMoved, InputEvents::GamepadConnected, InputEvents::FocusLost>;

/// A finger on the screen.
struct Touch {
    /// Positive, and new for every touch.
    int id = 0;
    /// The lowest number from 0 that no other finger had when this one came down.
    int fingerIndex = 0;
    Vec2 position;
};

/// The mouse, or the first finger while touch is in use.
struct Pointer {
    Vec2 position;
    bool isPressed = false;
};

/// The state of all devices, fixed for the length of a frame.
///
/// A press and release within one frame counts as held for that frame, and as released in the next. Losing the focus
/// releases everything.
class Input final : public System<Input> {
public:
    /// What one notch of the wheel adds to WheelDelta.
    static constexpr float WheelNotch = 120;

    /// How the game wants the cursor.
    bool cursorLocked = false;
    bool cursorVisible = true;

    /// Queues an event for the next frame. The platform calls it, and so do tests.
    void Push(const InputEvent& event) { _queue.push_back(event); }
    /// For the Application: takes in the queued events.
    void BeginFrame();

    bool IsHeld(Key key) const { return _held[std::size_t(key)]; }
    bool WasPressed(Key key) const { return IsHeld(key) && !_heldBefore[std::size_t(key)]; }
    bool WasReleased(Key key) const { return !IsHeld(key) && _heldBefore[std::size_t(key)]; }

    Vec2 MousePosition() const { return _mousePosition; }
    Vec2 MouseDelta() const { return _mouseDelta; }
    float WheelDelta() const { return _wheelDelta; }
    /// Zero within the dead zone; at most 1 long.
    Vec2 LeftStick() const { return _sticks[0]; }
    Vec2 RightStick() const { return _sticks[1]; }
    /// The fingers that are down, oldest first.
    std::span<const Touch> Touches() const { return _touches; }
    /// Null once that finger has lifted.
    const Touch* FindTouch(int id) const;
    /// The fingers that lifted since the last frame, where they were last.
    std::span<const Touch> LiftedTouches() const { return _lifted; }
    /// True in the frame after the app lost the focus: what was released then was let go of, not lifted on purpose.
    bool WasFocusLost() const { return _wasFocusLost; }
    Pointer GetPointer() const;

    Device LastDevice() const { return _lastDevice; }
    bool HasGamepad() const { return _hasGamepad; }
    /// True while touch was the last pointer used.
    bool HasTouchscreen() const { return _touchIsPointer; }

    /// True while a ModalHold exists: the cursor is free, and whatever lies under the overlay must ignore input.
    bool IsModal() const { return _modalHolds > 0 || _wasModal; }
    /// WasPressed for the game's own hot-keys: false under a modal overlay.
    bool WasHotKeyPressed(Key key) const { return WasPressed(key) && !IsModal(); }
    /// Whether the cursor really is captured.
    bool IsCursorCaptured() const { return cursorLocked && !IsModal(); }
    bool IsCursorShown() const { return IsModal() || (cursorVisible && !cursorLocked); }

private:
    friend class ModalHold;

    using KeySet = std::array<bool, std::size_t(Key::Count)>;

    /// Each returns false when the event must wait for the next frame, so as not to undo one that nobody has seen.
    bool Apply(const InputEvents::KeyChanged& event);
    bool Apply(const InputEvents::MouseMoved& event);
    bool Apply(const InputEvents::WheelTurned& event);
    bool Apply(const InputEvents::FingerChanged& event);
    bool Apply(const InputEvents::StickMoved& event);
    bool Apply(const InputEvents::GamepadConnected& event);
    bool Apply(const InputEvents::FocusLost& event);

    std::vector<InputEvent> _queue;
    KeySet _held{};
    KeySet _heldBefore{};
    Vec2 _mousePosition;
    Vec2 _mouseDelta;
    float _wheelDelta = 0;
    std::array<Vec2, 2> _sticks;

    std::vector<Touch> _touches;
    std::vector<Touch> _lifted;
    bool _wasFocusLost = false;
    /// The platform's number for each of `_touches`.
    std::vector<std::int64_t> _fingers;
    int _lastTouchId = 0;
    /// Touches with a higher id came down in this frame.
    int _lastSeenTouchId = 0;
    Vec2 _lastTouchPosition;

    Device _lastDevice = Device::KeyboardMouse;
    bool _touchIsPointer = false;
    bool _hasGamepad = false;
    int _modalHolds = 0;
    /// A modal overlay was up when the frame began, so the key that closes it does nothing else.
    bool _wasModal = false;
};

/// Marks a modal overlay as up for as long as it lives.
class ModalHold {
public:
    ModalHold() { ++Input::Get()._modalHolds; }
    ModalHold(const ModalHold&) = delete;
    ModalHold& operator=(const ModalHold&) = delete;
    ~ModalHold() { --Input::Get()._modalHolds; }
};

} // namespace Engine
