#pragma once

#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Engine {

/// How a button shows a state: a tint over everything on it, and a scale about its pivot.
struct ButtonStateLook {
    Color tint = Colors::White;
    float scale = 1;
};

/// The looks of a button's states.
struct ButtonLooks {
    ButtonStateLook normal;
    ButtonStateLook hovered{Color{0.92F, 0.92F, 0.92F}, 1.03F};
    ButtonStateLook pressed{Color{0.78F, 0.78F, 0.78F}, 0.95F};
    ButtonStateLook selected{Color{0.9F, 0.9F, 0.9F}, 1.07F};
    ButtonStateLook disabled{Color{0.62F, 0.62F, 0.62F, 0.6F}, 1};
};

/// Something to click. It shows when it is hovered, pressed, selected or disabled without touching any graphic's
/// `color`, so that stays free to carry a meaning.
class Button final : public Component, public PointerHandler {
public:
    enum class State { Normal, Hovered, Pressed, Selected, Disabled };

    /// Raised by a click, a shortcut key or the d-pad's submit while the button is interactable.
    Event<> OnClick;
    /// False shows the disabled look and ignores clicks; the button still blocks pointers.
    bool interactable = true;
    /// Each of these clicks the button while it is visible and interactable.
    std::vector<Key> shortcuts;
    /// How each state shows.
    ButtonLooks looks;

    /// Its own flag and those of the canvas groups above it.
    bool IsInteractable() const;
    /// Whether the d-pad has it selected.
    bool IsSelected() const;
    /// Disabled wins over pressed, pressed over selected, selected over hovered.
    State CurrentState() const;
    /// The look of the current state.
    const ButtonStateLook& CurrentLook() const;

    /// Raises OnClick, if the button is interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    bool HandlesDrag() const override { return false; }

private:
    friend class PointerRouter;

    void OnDisable() override;

    /// How many pointers hold it down.
    int _presses = 0;
    bool _isHovered = false;
};

} // namespace Engine
