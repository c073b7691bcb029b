#pragma once

#include "engine/scene/SceneObject.h"

#include <optional>

namespace Engine {

class Canvas;

/// Gives its object a rectangle within its parent's, in canvas units. The object's local scale and roll apply about
/// the pivot; its local position is not used. Local coordinates are measured from the pivot, y up.
class RectTransform final : public Component {
public:
    /// Two corners as fractions of the parent's rectangle: equal for a fixed size, apart to stretch.
    Vec2 anchorMin{0.5F};
    /// The top-right anchor.
    Vec2 anchorMax{0.5F};
    /// As a fraction of this rectangle.
    Vec2 pivot{0.5F};
    /// The pivot's offset from its place between the anchors.
    Vec2 anchoredPosition;
    /// How much larger the rectangle is than the space between the anchors.
    Vec2 sizeDelta{100};

    /// The rectangle's width and height in canvas units; a screen canvas's root covers the screen.
    Vec2 Size() const;
    /// The rectangle in its own local coordinates.
    Rect LocalRect() const;

    /// The pivot in the parent's local coordinates.
    Vec2 LocalPosition() const;
    /// Moves the pivot to a point of the parent's local coordinates.
    void SetLocalPosition(Vec2 position);
    /// The bottom-left corner relative to `anchorMin`, and the top-right one relative to `anchorMax`.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    /// Sets both corners' offsets from their anchors.
    void SetOffsets(Vec2 min, Vec2 max);
    /// Fixes the size whatever the anchors are.
    void SetSize(Vec2 size);
    /// Puts both anchors and the pivot at one point of the parent, keeping the size: `SetAnchor({0, 1})` pins the top
    /// left corner.
    void SetAnchor(Vec2 anchor);
    /// Fills the parent, less `inset` on every side.
    void Stretch(float inset = 0);

    /// The canvas this rectangle is drawn on, or null.
    Canvas* GetCanvas() const;
    /// From local coordinates to the canvas's root rectangle's.
    Mat4 LocalToCanvas() const;
    /// From local coordinates to screen pixels; only meaningful under a screen canvas.
    Mat4 LocalToScreen() const;

    /// Nothing when the rectangle is under no screen canvas or is scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    /// The box around it on the screen, in pixels.
    Rect ScreenRect() const;
    /// Puts the pivot at a point of the screen.
    void SetScreenPosition(Vec2 screenPoint);
    /// The box around this rectangle and its active descendants, in the local coordinates of `other`.
    Rect BoundsRelativeTo(const RectTransform& other) const;

    /// The rectangle of the nearest parent that has one, or null for a canvas root and a loose rectangle.
    RectTransform* ParentRect() const;
    /// How the rectangle sits in a parent rectangle of `parentRect`: from local coordinates to the parent's.
    Mat4 LocalToParent(const Rect& parentRect) const;
    /// The size in a parent rectangle of `parentSize`.
    Vec2 SizeIn(Vec2 parentSize) const;

private:
    Rect ParentLocalRect() const;
    /// Where the anchors put the pivot before `anchoredPosition`, in the parent's local coordinates.
    Vec2 AnchorPoint() const;
};

/// The box around a rectangle after an affine map.
Rect TransformRect(const Mat4& matrix, const Rect& rect);

} // namespace Engine
