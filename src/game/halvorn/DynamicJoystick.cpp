/*
 * Puts the on-screen stick under a press and passes that pointer's events to the virtual stick
 * until it lifts. The active flag and pointer id are the shared state: a press claims them, drags
 * and lifts with another id are dropped, and a lift or disabling gives them back.
 */
#include "game/halvorn/DynamicJoystick.h"

#include "engine/ui/RectTransform.h"

namespace UI {

void DynamicJoystick::OnPointerDown(const PointerEvent& event) {
    const RectTransform* zone = activationZone;
    if (_isActive || !zone)
        return;
    // A press without a local point leaves the stick unclaimed, so a later press can still start
    // it.
    const std::optional<Vec2> local = zone->ScreenToLocal(event.position);
    if (!local)
        return;
    _isActive = true;
    _pointerId = event.pointerId;
    if (RectTransform* base = joystickBase)
        base->SetLocalPosition(*local);
    ShowBase(true);
    if (RectTransform* handle = joystickHandle)
        handle->anchoredPosition = {};
    if (UIVirtualJoystick* stick = virtualJoystick) {
        stick->OnPointerDown(event);
        stick->OnDrag(event);
    }
}

void DynamicJoystick::OnDrag(const PointerEvent& event) {
    if (!_isActive || event.pointerId != _pointerId)
        return;
    if (UIVirtualJoystick* stick = virtualJoystick)
        stick->OnDrag(event);
}

void DynamicJoystick::OnPointerUp(const PointerEvent& event) {
    if (!_isActive || event.pointerId != _pointerId)
        return;
    _isActive = false;
    _pointerId = -1;
    ShowBase(false);
    if (UIVirtualJoystick* stick = virtualJoystick)
        stick->OnPointerUp(event);
}

void DynamicJoystick::OnDisable() {
    _isActive = false;
    _pointerId = -1;
    ShowBase(false);
}

void DynamicJoystick::ShowBase(bool shown) {
    if (RectTransform* base = joystickBase)
        base->Object().SetActive(shown);
}

} // namespace UI
