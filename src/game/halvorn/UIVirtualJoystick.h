#pragma once

#include "engine/ui/Pointer.h"
#include "game/Prelude.h"

namespace Engine {
class RectTransform;
}

/// A fixed stick: its output is the press point's offset from the pivot of its area, scaled so that 0.4 of the area's
/// size gives 1. The knob stops at full deflection; the output does not.
class UIVirtualJoystick final : public Component, public PointerHandler {
public:
    using Event = Engine::Event<Vec2>;
    /// Share of the container's size, on each axis, that makes a full deflection of 1.
    static constexpr float SizeScale = 2.5F;

    // Rect references

    Handle<RectTransform> containerRect;
    /// The visible knob; optional.
    Handle<RectTransform> handleRect;

    // Settings

    /// Knob travel at full deflection, in the container's units.
    float joystickRange = 50;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;

    // Output

    Event joystickOutputEvent;

    /// Centres the knob.
    void SetupHandle();
    /// Divides each axis by the container's size on it, times SizeScale.
    Vec2 ApplySizeDelta(Vec2 position) const;
    /// Shortens `value` to length 1.
    static Vec2 ClampValuesToMagnitude(Vec2 value);
    Vec2 ApplyInversionFilter(Vec2 value) const;
    void OutputPointerEventValue(Vec2 value);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnStart() override { SetupHandle(); }
    void OnDisable() override;
    void UpdateHandle(Vec2 position);
};
