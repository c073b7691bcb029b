#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"

namespace UI {

/// A hue and saturation wheel: hue is the angle counter-clockwise from +x, saturation the distance from the centre.
class ColorWheelInput final : public Component, public PointerHandler {
public:
    /// The wheel, centred on its pivot; the control's own rectangle when left unset.
    Handle<RectTransform> wheelRect;
    /// The marker on the wheel.
    Handle<RectTransform> cursorRect;
    /// Hue and saturation, each 0..1. Raised by pointer input only, after the cursor has moved.
    Event<float, float> OnColorChanged;

    /// Places the cursor without raising OnColorChanged.
    void SetCursorFromHueSaturation(float hue, float saturation);

    /// A press or a drag picks the colour under the pointer, or on the rim beyond it.
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    void Follow(const PointerEvent& event);
    float Radius() const { return wheelRect->Size().x / 2; }
};

} // namespace UI
