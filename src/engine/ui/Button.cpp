/*
 * Counts presses, passes clicks on to OnClick, and works out the button's state and look afresh on
 * each call from its flags, the groups above it and the UI system's selection.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace Engine {

bool Button::IsInteractable() const {
    return interactable && GroupsAllowInteraction(Object());
}

bool Button::IsSelected() const {
    return UISystem::Exists() && UISystem::Get().Selected() == this;
}

Button::State Button::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (_presses > 0)
        return State::Pressed;
    if (IsSelected())
        return State::Selected;
    return _isHovered ? State::Hovered : State::Normal;
}

const ButtonStateLook& Button::CurrentLook() const {
    switch (CurrentState()) {
    case State::Hovered: return looks.hovered;
    case State::Pressed: return looks.pressed;
    case State::Selected: return looks.selected;
    case State::Disabled: return looks.disabled;
    case State::Normal: break;
    }
    return looks.normal;
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable())
        OnClick.Raise();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    ++_presses;
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
    // Should a release arrive after OnDisable has cleared the count, it stays at 0; at -1 the next
    // press would only bring it back to 0 and not show.
    _presses = std::max(_presses - 1, 0);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Click();
}

void Button::OnDisable() {
    // Otherwise a press held while disabling would still show once the button is enabled again.
    _presses = 0;
    _isHovered = false;
}

} // namespace Engine
