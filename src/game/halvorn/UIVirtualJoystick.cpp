/*
 * Turns a pointer position inside a container into a knob position and a stick value. A press is
 * handled as a drag, so both take one path, which ends in a clamped value for the knob and an
 * unclamped one for the output. Release and disabling both send zero and centre the knob.
 */
#include "game/halvorn/UIVirtualJoystick.h"

#include "engine/ui/RectTransform.h"

void UIVirtualJoystick::SetupHandle() {
    UpdateHandle({});
}

// In a container 200 wide, a point 80 from the pivot gives 80 / 200 * 2.5 = 1. An axis without
// size gives 0 rather than a division by zero.
Vec2 UIVirtualJoystick::ApplySizeDelta(Vec2 position) const {
    const RectTransform* container = containerRect;
    const Vec2 size = container ? container->Size() : Vec2{1};
    return Vec2{size.x > 0 ? position.x / size.x : 0, size.y > 0 ? position.y / size.y : 0} * SizeScale;
}

Vec2 UIVirtualJoystick::ClampValuesToMagnitude(Vec2 value) {
    return SquaredLength(value) > 1 ? Normalized(value) : value;
}

Vec2 UIVirtualJoystick::ApplyInversionFilter(Vec2 value) const {
    return {invertXOutputValue ? -value.x : value.x, invertYOutputValue ? -value.y : value.y};
}

void UIVirtualJoystick::OutputPointerEventValue(Vec2 value) {
    joystickOutputEvent.Raise(value);
}

void UIVirtualJoystick::UpdateHandle(Vec2 position) {
    if (RectTransform* handle = handleRect)
        handle->anchoredPosition = position;
}

void UIVirtualJoystick::OnPointerDown(const PointerEvent& event) {
    OnDrag(event);
}

void UIVirtualJoystick::OnDrag(const PointerEvent& event) {
    const RectTransform* container = containerRect;
    if (!container)
        return;
    const std::optional<Vec2> local = container->ScreenToLocal(event.position);
    if (!local)
        return;
    const Vec2 scaled = ApplySizeDelta(*local);
    // A scaled value of (3, 4) puts the knob at (0.6, 0.8) * 50 = (30, 40). Inversion is left out
    // here, so the knob still follows the finger.
    UpdateHandle(ClampValuesToMagnitude(scaled) * joystickRange);
    // The output is not limited: the movement entry point shortens it.
    OutputPointerEventValue(ApplyInversionFilter(scaled) * magnitudeMultiplier);
}

void UIVirtualJoystick::OnPointerUp(const PointerEvent& /*event*/) {
    OutputPointerEventValue({});
    UpdateHandle({});
}

// Without this, listeners would keep the last deflection if the stick were disabled in mid-drag.
void UIVirtualJoystick::OnDisable() {
    OutputPointerEventValue({});
    UpdateHandle({});
}
