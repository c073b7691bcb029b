#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// What one pointer did.
struct PointerEvent {
    static constexpr int MouseId = 0;

    /// The touch's id, or MouseId.
    int pointerId = MouseId;
    /// In screen pixels.
    Vec2 position;
    /// Motion since the last event of this pointer.
    Vec2 delta;
};

/// Inherit beside Component. A press goes to the nearest object with enabled handlers at or above the graphic that was
/// hit; that pointer's drags and release go to the same object.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// After a release over the object that took the press.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    /// False lets a drag that starts here pass to the nearest scroll view above, as a button does.
    virtual bool HandlesDrag() const { return true; }

protected:
    ~PointerHandler() = default;
};

/// Inherit beside Component, on a graphic's object, to let pointers pass through parts of it.
class RaycastFilter {
public:
    /// False lets a pointer at `screenPoint`, in pixels, through to whatever lies below.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;

protected:
    ~RaycastFilter() = default;
};

} // namespace Engine
