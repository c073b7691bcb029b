#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// A window onto a larger `content` rectangle, which a drag or the mouse wheel moves. What lies outside the scroll
/// view's own rectangle is cut off. The content stays within reach: it can never be moved wholly out of view.
class ScrollView final : public Component, public PointerHandler {
public:
    /// Usually a child, anchored at the top, with a LayoutRow that fits it to its items.
    Handle<RectTransform> content;
    /// The directions in which the content moves.
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units that one notch of the wheel moves.
    float wheelStep = 60;

    /// Moves the content by `delta` canvas units, within its limits.
    void ScrollBy(Vec2 delta);
    /// For the UISystem: one wheel turn over the view, positive away from the user.
    void Scroll(float notches);
    /// Brings the content back within its limits; the UISystem calls it every frame.
    void Clamp();

    void OnDrag(const PointerEvent& event) override;

private:
    void OnCreate() override { Object().GetOrAdd<RectTransform>(); }
    /// The content's rectangle in the view's local coordinates.
    Rect ContentBounds() const;
};

} // namespace Engine
