/*
 * Turns pointer events into a held-state output and a click output, and hands presses, drags and
 * releases on to a camera look zone. The zones are looked up once at creation, but which of them
 * is live is decided anew for each event.
 */
#include "game/halvorn/UIVirtualButton.h"

#include "game/halvorn/LookZone.h"

// Inactive objects are searched too, because a zone that is off now may be switched on later. The
// first zone of each kind is kept, and the cast tells the two kinds apart.
void UIVirtualButton::OnCreate() {
    for (Halvorn::LookZone* zone : Object().Root().GetAllInChildren<Halvorn::LookZone>(Inactive::Include)) {
        auto* plain = dynamic_cast<UICameraLookZone*>(zone);
        if (plain && !_uiLookZone)
            _uiLookZone = *plain;
        else if (!plain && !_hiderLookZone)
            _hiderLookZone = *zone;
    }
}

Halvorn::LookZone* UIVirtualButton::ForwardTarget() const {
    // Only the presence of canvasInput matters here: it switches forwarding on.
    if (!canvasInput)
        return nullptr;
    if (UICameraLookZone* plain = _uiLookZone; plain && plain->IsActiveAndEnabled())
        return plain;
    if (Halvorn::LookZone* hider = _hiderLookZone; hider && hider->IsActiveAndEnabled())
        return hider;
    return nullptr;
}

void UIVirtualButton::OutputButtonStateValue(bool pressed) {
    buttonStateOutputEvent.Raise(pressed);
}

void UIVirtualButton::OutputButtonClickEvent() {
    buttonClickOutputEvent.Raise();
}

void UIVirtualButton::OnPointerDown(const PointerEvent& event) {
    OutputButtonStateValue(true);
    if (Halvorn::LookZone* zone = ForwardTarget())
        zone->OnPointerDown(event);
}

void UIVirtualButton::OnDrag(const PointerEvent& event) {
    if (Halvorn::LookZone* zone = ForwardTarget())
        zone->OnDrag(event);
}

void UIVirtualButton::OnPointerUp(const PointerEvent& event) {
    OutputButtonStateValue(false);
    if (Halvorn::LookZone* zone = ForwardTarget())
        zone->OnPointerUp(event);
}

void UIVirtualButton::OnPointerClick(const PointerEvent& /*event*/) {
    OutputButtonClickEvent();
}
