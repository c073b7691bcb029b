/*
 * Turns a drag into an offset from the point of the press, following one pointer at a time. A
 * press tries to pair itself with a touch from Input: when that works, OnUpdate polls the touch
 * and the drag and release events are ignored; otherwise those events drive the output.
 * _trackedFingerIndex therefore holds a touch id or a pointer id, as _isUsingTouch tells, and -1
 * means none.
 */
#include "game/halvorn/UIVirtualTouchZone.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

void ShowMarker(RectTransform* marker, bool shown, Vec2 at) {
    if (!marker)
        return;
    marker->SetLocalPosition(at);
    marker->Object().SetActive(shown);
}

} // namespace

void UIVirtualTouchZone::OnStart() {
    ShowMarker(handleRect, false, {});
}

void UIVirtualTouchZone::ResetState() {
    _trackedFingerIndex = -1;
    _isUsingTouch = false;
    _pointerDownPosition = {};
    touchZoneOutputEvent.Raise(Vec2{});
    ShowMarker(handleRect, false, {});
}

// The clamp comes before the multiplier, so the output can still be longer than 1: an offset of
// (30, 40) is clamped to (0.6, 0.8), and a multiplier of 2 sends (1.2, 1.6).
void UIVirtualTouchZone::EmitOutput(Vec2 currentLocalPosition) {
    Vec2 offset = currentLocalPosition - _pointerDownPosition;
    if (clampToMagnitude && SquaredLength(offset) > 1)
        offset = Normalized(offset);
    if (invertXOutputValue)
        offset.x = -offset.x;
    if (invertYOutputValue)
        offset.y = -offset.y;
    touchZoneOutputEvent.Raise(offset * magnitudeMultiplier);
}

bool UIVirtualTouchZone::TryFindFingerByPosition(Vec2 screenPos, int& fingerIndex) {
    if (!Input::Exists())
        return false;
    // Starting at the limit makes it double as the cut-off: a touch exactly 80 pixels away is not
    // matched, and fingerIndex then keeps the caller's value.
    float nearest = FingerMatchDistance;
    bool found = false;
    for (const Touch& touch : Input::Get().Touches()) {
        const float distance = glm::distance(touch.position, screenPos);
        if (distance < nearest) {
            nearest = distance;
            fingerIndex = touch.fingerIndex;
            found = true;
        }
    }
    return found;
}

void UIVirtualTouchZone::OnPointerDown(const PointerEvent& event) {
    const RectTransform* container = containerRect;
    // A second press is ignored while one is tracked, so the origin cannot jump to another finger.
    if (_trackedFingerIndex != -1 || !container)
        return;
    const std::optional<Vec2> local = container->ScreenToLocal(event.position);
    if (!local)
        return;
    _pointerDownPosition = *local;
    int finger = -1;
    _isUsingTouch = TryFindFingerByPosition(event.position, finger);
    _trackedFingerIndex = _isUsingTouch ? finger : event.pointerId;
    ShowMarker(handleRect, true, *local);
}

void UIVirtualTouchZone::OnUpdate() {
    if (!_isUsingTouch || _trackedFingerIndex == -1 || !Input::Exists())
        return;
    for (const Touch& touch : Input::Get().Touches())
        if (touch.fingerIndex == _trackedFingerIndex) {
            if (const RectTransform* container = containerRect)
                if (const std::optional<Vec2> local = container->ScreenToLocal(touch.position))
                    EmitOutput(*local);
            // The finger is still down, so tracking goes on even when its position could not be
            // converted.
            return;
        }
    // The tracked touch has left the list. This is how a release is noticed in touch mode, where
    // OnPointerUp does nothing.
    ResetState();
}

void UIVirtualTouchZone::OnDrag(const PointerEvent& event) {
    if (_isUsingTouch || event.pointerId != _trackedFingerIndex)
        return;
    if (const RectTransform* container = containerRect)
        if (const std::optional<Vec2> local = container->ScreenToLocal(event.position))
            EmitOutput(*local);
}

void UIVirtualTouchZone::OnPointerUp(const PointerEvent& event) {
    if (!_isUsingTouch && event.pointerId == _trackedFingerIndex)
        ResetState();
}
