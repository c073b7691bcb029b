#pragma once

#include "engine/ui/Graphic.h"

#include <functional>

namespace Engine {

/// Pictures drawn by code, in white so that an Image's colour tints them, with smooth edges.
namespace Sprites {

/// Texture pixels to a canvas unit for the sprites below: enough for crisp edges at 4K.
inline constexpr float PixelsPerUnit = 3;

/// A picture `size` pixels large, covered where `distance` (in pixels from the shape's edge, negative inside, for a
/// pixel centre measured from the picture's bottom left) says so. `softness` widens the edge, in pixels.
Bitmap DrawShape(Int2 size, const std::function<float(Vec2)>& distance, float softness = 1);

/// A panel with corners of `radius` canvas units, which keep their size however the panel is stretched.
SpritePtr RoundedRect(float radius, float softness = 1);
/// A filled circle, `diameter` canvas units across.
SpritePtr Circle(float diameter);
/// A ring `diameter` canvas units across with a band `thickness` wide.
SpritePtr Ring(float diameter, float thickness);
/// A picture of any shape; `distance` as for DrawShape, in canvas units from the centre.
SpritePtr Shape(Vec2 size, const std::function<float(Vec2)>& distance);

/// Distances to common shapes, in the same units as their arguments, for Shape.
float RoundedBoxDistance(Vec2 point, Vec2 halfSize, float radius);
float SegmentDistance(Vec2 point, Vec2 from, Vec2 to);
/// Negative inside the triangle.
float TriangleDistance(Vec2 point, Vec2 a, Vec2 b, Vec2 c);

} // namespace Sprites
} // namespace Engine
