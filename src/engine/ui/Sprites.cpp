/*
 * Draws shapes by sampling a distance function at each pixel's centre and storing the coverage as
 * the alpha of white. Circle and Ring go through Shape, which converts between canvas units and
 * pixels; RoundedRect calls DrawShape itself because it needs a border and its own softness.
 * Nothing is cached, so each call makes a new texture.
 */
#include "engine/ui/Sprites.h"

namespace Engine::Sprites {
namespace {

SpritePtr MakeSprite(Bitmap bitmap, float border) {
    return std::make_shared<Sprite>(Sprite{
        .texture = std::make_shared<Texture>(std::move(bitmap)), .border = border, .pixelsPerUnit = PixelsPerUnit});
}

} // namespace

Bitmap DrawShape(Int2 size, const std::function<float(Vec2)>& distance, float softness) {
    Bitmap bitmap{std::max(size.x, 1), std::max(size.y, 1), Colors::White.WithAlpha(0)};
    softness = std::max(softness, 1e-3F);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            // Half covered right on the edge, with a ramp `softness` wide centred there: at
            // softness 4, alpha goes from 1 at distance -2 to 0 at distance 2.
            const float inside = Clamp01(0.5F - distance(Vec2{float(x), float(y)} + 0.5F) / softness);
            bitmap.At(x, y) = Colors::White.WithAlpha(inside).ToBytes();
        }
    return bitmap;
}

// Symmetry folds the point into one quadrant, and `corner` is then measured from the centre of
// that corner's arc. For a half size of (10, 10) and radius 4, the point (10, 0) gives (4, -6) and
// so 4 + 0 - 4 = 0, on the edge; the centre gives 0 - 6 - 4 = -10.
float RoundedBoxDistance(Vec2 point, Vec2 halfSize, float radius) {
    const Vec2 corner = glm::abs(point) - halfSize + radius;
    return glm::length(glm::max(corner, 0.0F)) + std::min(std::max(corner.x, corner.y), 0.0F) - radius;
}

float SegmentDistance(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // The lower bound on the divisor lets a segment of no length act as the point `from`.
    const float t = Clamp01(glm::dot(point - from, along) / std::max(glm::dot(along, along), 1e-12F));
    return glm::distance(point, from + along * t);
}

float TriangleDistance(Vec2 point, Vec2 a, Vec2 b, Vec2 c) {
    const float edge =
        std::min({SegmentDistance(point, a, b), SegmentDistance(point, b, c), SegmentDistance(point, c, a)});
    const auto side = [&](Vec2 from, Vec2 to) {
        const Vec2 along = to - from;
        const Vec2 offset = point - from;
        return along.x * offset.y - along.y * offset.x;
    };
    const float ab = side(a, b);
    const float bc = side(b, c);
    const float ca = side(c, a);
    // Accepting either sign lets the corners be given clockwise or anticlockwise.
    const bool inside = (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
    return inside ? -edge : edge;
}

SpritePtr RoundedRect(float radius, float softness) {
    // The rim holds the whole corner and its soft edge. Radius 8 with softness 1 gives 8 * 3 + 1 =
    // 25 pixels, and a side of 25 * 2 + 4 = 54.
    const float rim = std::ceil(std::max(radius, 0.0F) * PixelsPerUnit + softness);
    // The middle of the picture is a few plain pixels, which stretch to the middle of the panel.
    const int side = int(rim) * 2 + 4;
    const Vec2 half{float(side) * 0.5F};
    // The box is half the softness smaller on each side, so that its edge fades out fully just at
    // the picture's border.
    Bitmap bitmap = DrawShape(
        {side, side},
        [&](Vec2 p) { return RoundedBoxDistance(p - half, half - softness * 0.5F, radius * PixelsPerUnit); }, softness);
    return MakeSprite(std::move(bitmap), rim);
}

SpritePtr Circle(float diameter) {
    return Shape(Vec2{diameter}, [diameter](Vec2 p) { return glm::length(p) - diameter * 0.5F; });
}

// The distance is taken from the band's middle line: diameter 20 and thickness 4 put that line at
// radius 8, and the band from 6 to 10.
SpritePtr Ring(float diameter, float thickness) {
    return Shape(Vec2{diameter},
                 [=](Vec2 p) { return std::abs(glm::length(p) - (diameter - thickness) * 0.5F) - thickness * 0.5F; });
}

SpritePtr Shape(Vec2 size, const std::function<float(Vec2)>& distance) {
    const Int2 pixels{glm::ceil(size * PixelsPerUnit)};
    const Vec2 center = Vec2{pixels} * 0.5F;
    // The point goes to `distance` in canvas units, and the result comes back in pixels, which
    // DrawShape's softness is measured in.
    Bitmap bitmap = DrawShape(pixels, [&](Vec2 p) { return distance((p - center) / PixelsPerUnit) * PixelsPerUnit; });
    return MakeSprite(std::move(bitmap), 0);
}

} // namespace Engine::Sprites
