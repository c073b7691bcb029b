/*
 * Turns presses and drags into a hue and a saturation, and places the cursor for a colour chosen
 * elsewhere. Both directions work in the wheel rectangle's local space, so they agree on angle and
 * radius.
 */
#include "game/ui/ColorWheelInput.h"

namespace UI {
namespace {

/// Below this distance from the centre the direction is meaningless.
constexpr float CentreTolerance = 1e-5F;

} // namespace

void ColorWheelInput::OnCreate() {
    if (!wheelRect)
        wheelRect = Object().Get<RectTransform>();
}

void ColorWheelInput::OnPointerDown(const PointerEvent& event) {
    Follow(event);
}

void ColorWheelInput::OnDrag(const PointerEvent& event) {
    Follow(event);
}

void ColorWheelInput::Follow(const PointerEvent& event) {
    if (!wheelRect)
        return;
    const std::optional<Vec2> local = wheelRect->ScreenToLocal(event.position);
    if (!local)
        return;
    Vec2 point = *local;
    float distance = glm::length(point);
    const float radius = Radius();
    if (distance > radius) {
        // Beyond the rim the point is pulled back along its own direction: with radius 50, (60,
        // 80) at distance 100 becomes (30, 40), and the saturation is 1.
        point = distance < CentreTolerance ? Vec2{} : point * (radius / distance);
        distance = radius;
    }
    if (RectTransform* cursor = cursorRect)
        cursor->SetLocalPosition(point);
    float degrees = glm::degrees(std::atan2(point.y, point.x));
    // atan2 gives -180..180 degrees; -90 becomes 270, which is raised as hue 0.75.
    if (degrees < 0)
        degrees += 360;
    const float saturation = radius > 0 ? std::clamp(distance / radius, 0.0F, 1.0F) : 0;
    OnColorChanged.Raise(degrees / 360, saturation);
}

void ColorWheelInput::SetCursorFromHueSaturation(float hue, float saturation) {
    RectTransform* cursor = cursorRect;
    if (!wheelRect || !cursor)
        return;
    const float angle = glm::radians(hue * 360);
    const float reach = Radius() * saturation;
    cursor->SetLocalPosition({std::cos(angle) * reach, std::sin(angle) * reach});
}

} // namespace UI
