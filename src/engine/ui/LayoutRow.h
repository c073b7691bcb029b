#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

/// Places its children's rectangles one after another, left to right or top to bottom, and can size itself to them.
/// Only active children with a rectangle take part; their sizes are kept.
class LayoutRow final : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    /// Horizontal runs left to right, vertical top to bottom.
    Direction direction = Direction::Horizontal;
    /// Between neighbours, in canvas units.
    float spacing = 0;
    /// Room left free inside the edges, in canvas units.
    Padding padding;
    /// Where the children sit in the rectangle: (0, 1) top left, (0.5, 0.5) centred. Along the row it places the
    /// whole group; across it, each child.
    Vec2 childAlignment{0, 1};
    /// Resizes this rectangle to its children and padding.
    bool fitToContent = false;
    /// When the children run longer than the rectangle, they overlap evenly to fit it, later ones on top, like a stack
    /// of badges. Has no effect with `fitToContent`.
    bool squeezeToFit = false;

    /// Places the children now. The UISystem calls it before each frame's input and drawing, deepest rows first.
    void Apply();

private:
    void OnCreate() override { Object().GetOrAdd<RectTransform>(); }
};

} // namespace Engine
