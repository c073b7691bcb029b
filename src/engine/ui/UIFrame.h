#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;
class SceneObject;

/// One object of a canvas tree as it stands this frame, with what its parents pass down.
struct UIElement {
    Handle<SceneObject> object;
    Handle<RectTransform> rect;
    /// Null when the object draws nothing.
    Handle<Graphic> graphic;
    Handle<Button> button;
    /// From the rectangle's local coordinates to screen pixels, or to the world.
    Mat4 localToTarget{1};
    Rect localRect;
    /// Fading and button looks, to multiply with the graphic's colours.
    Vec4 modulate{1};
    bool interactable = true;
    bool blocksRaycasts = true;
    bool isOnScreen = true;
    /// On the screen, nothing of it shows outside this.
    std::optional<PixelRect> clip;
    /// The place of its canvas in drawing order.
    int layer = 0;

    /// The element's rectangle contains the screen point and its clip lets it through.
    bool Contains(Vec2 screenPoint) const;
};

/// Every element of the enabled canvases, in drawing order.
struct UIFrame {
    std::vector<UIElement> elements;
    /// Input reaches only elements of this layer and above: the topmost modal canvas, else 0.
    int firstInputLayer = 0;
    bool isModal = false;

    /// Lays out the canvases' trees, then lists their elements. The canvases are given in drawing order.
    static UIFrame Gather(std::span<const Handle<Canvas>> canvases);

    /// The topmost element whose graphic takes a pointer at `screenPoint`.
    const UIElement* Hit(Vec2 screenPoint) const;
    /// The element of an object, if it is listed.
    const UIElement* Find(const SceneObject& object) const;
};

} // namespace Engine
