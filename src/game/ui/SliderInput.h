#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"

namespace UI {

/// A track from 0 to 1 that a pointer press or drag sets, along one axis of its background rectangle.
class SliderInput : public Component, public PointerHandler {
public:
    /// The track; the control's own rectangle when left unset.
    Handle<RectTransform> backgroundRect;
    /// Moved along the track to show the value.
    Handle<RectTransform> handleRect;
    /// Raised by pointer input only, after the handle has moved.
    Event<float> OnValueChanged;

    /// 0..1.
    float Value() const { return _currentValue; }
    /// Clamps to 0..1 and moves the handle, without raising OnValueChanged.
    void SetValue(float value);

    /// A press or a drag sets the value where the pointer is along the track.
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    /// `axis` is 0 along x, 1 along y.
    SliderInput(int axis, float initialValue) : _axis(axis), _currentValue(initialValue) {}

    void OnCreate() override;
    /// Puts the handle, and whatever else shows the value, where the value says.
    virtual void Place();

private:
    void Follow(const PointerEvent& event);

    int _axis;
    float _currentValue;
};

/// A vertical slider, for brightness; it starts at 1.
class BrightnessSliderInput final : public SliderInput {
public:
    BrightnessSliderInput() : SliderInput(1, 1) {}
};

/// A horizontal slider with a fill that grows from the left; it starts at 0.5.
class HorizontalSliderInput final : public SliderInput {
public:
    HorizontalSliderInput() : SliderInput(0, 0.5F) {}

    /// A filled image shows the value as its fill amount; any other rectangle by its right anchor.
    Handle<RectTransform> fillRect;

protected:
    void Place() override;
};

} // namespace UI
