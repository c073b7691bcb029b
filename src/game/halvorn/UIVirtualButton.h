#pragma once

#include "engine/ui/Pointer.h"
#include "game/Prelude.h"

namespace Halvorn {
class UICanvasControllerInput;
class LookZone;
} // namespace Halvorn
class UICameraLookZone;

/// A button with a held-state output and a click output. With `canvasInput` set it hands its touch on to the camera's
/// look zone, so a finger that pressed it can slide on to aim.
class UIVirtualButton final : public Component, public PointerHandler {
public:
    using BoolEvent = Engine::Event<bool>;
    using Event = Engine::Event<>;

    // Output

    /// True on press, false on release.
    BoolEvent buttonStateOutputEvent;
    Event buttonClickOutputEvent;

    // Slide-to-aim settings

    /// When set, presses, drags and releases also go on to a look zone.
    Handle<Halvorn::UICanvasControllerInput> canvasInput;

    void OutputButtonStateValue(bool pressed);
    void OutputButtonClickEvent();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override { OutputButtonStateValue(false); }
    /// The plain zone when it is live, else the hider's.
    Halvorn::LookZone* ForwardTarget() const;

    Handle<UICameraLookZone> _uiLookZone;
    Handle<Halvorn::LookZone> _hiderLookZone;
};
