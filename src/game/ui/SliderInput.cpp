/*
 * Converts between a pointer position and a value from 0 to 1, and places the handle to match.
 * SetValue and pointer input both go through the virtual Place, so a derived slider can update its
 * fill too.
 */
#include "game/ui/SliderInput.h"

#include "engine/ui/Graphic.h"

namespace UI {

void SliderInput::OnCreate() {
    if (!backgroundRect)
        backgroundRect = Object().Get<RectTransform>();
}

void SliderInput::SetValue(float value) {
    _currentValue = Clamp01(value);
    Place();
}

void SliderInput::OnPointerDown(const PointerEvent& event) {
    Follow(event);
}

void SliderInput::OnDrag(const PointerEvent& event) {
    Follow(event);
}

void SliderInput::Follow(const PointerEvent& event) {
    const RectTransform* track = backgroundRect;
    if (!track)
        return;
    const std::optional<Vec2> local = track->ScreenToLocal(event.position);
    if (!local)
        return;
    const float length = track->Size()[_axis];
    if (length <= 0)
        return;
    // Local coordinates start at the pivot, so its offset is added to measure from the track's
    // start. With length 200, pivot 0.5 and a local 50, the value is (50 + 100) / 200 = 0.75;
    // Place reverses this to 150 - 100 = 50.
    _currentValue = Clamp01(((*local)[_axis] + length * track->pivot[_axis]) / length);
    Place();
    OnValueChanged.Raise(_currentValue);
}

void SliderInput::Place() {
    const RectTransform* track = backgroundRect;
    RectTransform* handle = handleRect;
    if (!track || !handle)
        return;
    const float length = track->Size()[_axis];
    Vec2 position = handle->LocalPosition();
    position[_axis] = length * _currentValue - length * track->pivot[_axis];
    handle->SetLocalPosition(position);
}

void HorizontalSliderInput::Place() {
    SliderInput::Place();
    RectTransform* fill = fillRect;
    if (!backgroundRect || !fill)
        return;
    if (Image* image = fill->Object().Get<Image>(); image && image->type == Image::Type::Filled) {
        image->fillAmount = Value();
        return;
    }
    fill->anchorMax.x = Value();
    // Zero horizontal offsets put the fill's edges exactly on its anchors; the vertical ones are
    // kept.
    fill->SetOffsets({0, fill->OffsetMin().y}, {0, fill->OffsetMax().y});
}

} // namespace UI
