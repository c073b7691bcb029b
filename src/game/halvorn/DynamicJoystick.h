#pragma once

#include "engine/ui/Pointer.h"
#include "game/halvorn/UIVirtualJoystick.h"

namespace Engine {
class RectTransform;
}

namespace UI {

/// A floating stick: it appears where a finger lands inside its activation area and drives a UIVirtualJoystick.
class DynamicJoystick final : public Component, public PointerHandler {
public:
    /// Where a press may start the stick.
    Handle<RectTransform> activationZone;
    /// The stick's base, moved to the press and shown while active.
    Handle<RectTransform> joystickBase;
    /// The knob, centred when the stick is placed.
    Handle<RectTransform> joystickHandle;
    /// The stick that computes and sends the value.
    Handle<UIVirtualJoystick> virtualJoystick;

    bool IsActive() const { return _isActive; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnStart() override { ShowBase(false); }
    void OnDisable() override;
    void ShowBase(bool shown);

    bool _isActive = false;
    int _pointerId = -1;
};

} // namespace UI
