#include "engine/ui/ScrollView.h"

namespace Engine {
namespace {

/// How far `inside` must move along one axis to sit rightly in `view`: flush with `view`'s start when it is shorter,
/// else covering all of it. `fromHigh` measures from the top, as vertical lists do.
float Correction(float start, float length, float viewStart, float viewLength, bool fromHigh) {
    if (length <= viewLength)
        return fromHigh ? (viewStart + viewLength) - (start + length) : viewStart - start;
    if (start > viewStart)
        return viewStart - start;
    if (start + length < viewStart + viewLength)
        return viewStart + viewLength - (start + length);
    return 0;
}

} // namespace

Rect ScrollView::ContentBounds() const {
    const RectTransform& view = *Object().Get<RectTransform>();
    return TransformRect(glm::inverse(view.LocalToCanvas()) * content->LocalToCanvas(), content->LocalRect());
}

void ScrollView::ScrollBy(Vec2 delta) {
    if (!content || !Object().Get<RectTransform>())
        return;
    content->anchoredPosition += Vec2{horizontal ? delta.x : 0, vertical ? delta.y : 0};
    Clamp();
}

void ScrollView::Scroll(float notches) {
    // Turning the wheel away shows what lies further up.
    if (vertical)
        ScrollBy({0, -notches * wheelStep});
    else
        ScrollBy({notches * wheelStep, 0});
}

void ScrollView::Clamp() {
    const RectTransform* view = Object().Get<RectTransform>();
    if (!content || !view)
        return;
    const Rect bounds = ContentBounds();
    const Rect viewRect = view->LocalRect();
    if (horizontal)
        content->anchoredPosition.x +=
            Correction(bounds.position.x, bounds.size.x, viewRect.position.x, viewRect.size.x, false);
    if (vertical)
        content->anchoredPosition.y +=
            Correction(bounds.position.y, bounds.size.y, viewRect.position.y, viewRect.size.y, true);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const RectTransform* view = Object().Get<RectTransform>();
    if (!view)
        return;
    const float pixelsPerUnit = glm::length(Vec3{view->LocalToScreen()[0]});
    if (pixelsPerUnit > 0)
        ScrollBy(event.delta / pixelsPerUnit);
}

} // namespace Engine
