/*
 * Describes the icons as signed distances, negative inside a shape and positive outside, and
 * combines simple shapes by taking minimums and maximums. The single-colour icons pass such a
 * function to Cached, which draws it on the first call and hands out the same sprite afterwards.
 * Mascot needs several colours, so it fills its own bitmap pixel by pixel from the same kind of
 * distances.
 */
#include "content/screens/Icons.h"

#include "content/screens/ScreenKit.h"
#include "engine/ui/Sprites.h"

#include <cmath>
#include <numbers>

namespace Content::Icons {
namespace {

using namespace Kit;

/// Icons are drawn on this square, in canvas units, and scale down cleanly.
constexpr float Side = 64;
constexpr float Stroke = 4.5F;

float Union(float a, float b) {
    return std::min(a, b);
}
// Negating `b` turns it inside out, so only points inside `a` and outside `b` stay negative.
float Subtract(float a, float b) {
    return std::max(a, -b);
}
float CircleAt(Vec2 p, Vec2 centre, float radius) {
    return glm::distance(p, centre) - radius;
}
float Box(Vec2 p, Vec2 centre, Vec2 half, float radius = 2) {
    return Sprites::RoundedBoxDistance(p - centre, half, radius);
}
float Line(Vec2 p, Vec2 from, Vec2 to, float width = Stroke) {
    return Sprites::SegmentDistance(p, from, to) - width;
}

// `slot` is the caller's own static, so each icon keeps its sprite there between calls.
SpritePtr Cached(SpritePtr& slot, float (*distance)(Vec2)) {
    if (!slot)
        slot = Sprites::Shape(Vec2{Side}, distance);
    return slot;
}

float GearShape(Vec2 p) {
    constexpr int Teeth = 8;
    const float angle = std::atan2(p.y, p.x);
    // A rounded square wave round the rim makes the teeth.
    const float wave = std::clamp(3 * std::cos(float(Teeth) * angle), -1.0F, 1.0F);
    // The rim runs between radius 16 and 26. At angle 0 the wave is 1, a tooth; at 22.5 degrees it
    // is -1, a gap.
    const float rim = 21 + 5 * wave;
    return Subtract(glm::length(p) - rim, glm::length(p) - 9);
}

float WhistleShape(Vec2 p) {
    const float body = CircleAt(p, {-6, -4}, 17);
    const float mouth = Box(p, {12, 7}, {18, 6}, 3);
    const float hole = CircleAt(p, {-6, -4}, 6);
    const float slot = Box(p, {2, 13}, {4, 3}, 1);
    // The cuts come after the union, or the mouthpiece would fill part of them again.
    return Subtract(Subtract(Union(body, mouth), hole), slot);
}

float ArrowDownShape(Vec2 p) {
    const float head = Sprites::TriangleDistance(p, {-20, 2}, {20, 2}, {0, -24}) - 1.5F;
    return Union(head, Box(p, {0, 14}, {7, 14}, 3));
}

float CloseShape(Vec2 p) {
    return Union(Line(p, {-16, -16}, {16, 16}, 5), Line(p, {-16, 16}, {16, -16}, 5));
}

float PlayShape(Vec2 p) {
    return Sprites::TriangleDistance(p, {-14, -20}, {-14, 20}, {22, 0}) - 3;
}

float SpeakerShape(Vec2 p) {
    const float box = Box(p, {-18, 0}, {7, 9}, 2);
    const float cone = Sprites::TriangleDistance(p, {-16, 0}, {2, 20}, {2, -20}) - 1;
    // Two sound waves: arcs of rings on the right.
    const auto arc = [&](float radius) {
        const float ring = std::abs(CircleAt(p, {0, 0}, radius)) - 2.5F;
        // Keeps only what lies right of x = 6: the ring's point at (-14, 0) gets 20 and drops out.
        return std::max(ring, -(p.x - 6));
    };
    return Union(Union(box, cone), Union(arc(14), arc(24)));
}

float HouseShape(Vec2 p) {
    const float roof = Sprites::TriangleDistance(p, {-26, 2}, {26, 2}, {0, 26}) - 1.5F;
    const float walls = Box(p, {0, -12}, {18, 15}, 2);
    const float door = Box(p, {0, -18}, {6, 9}, 2);
    // Door and walls both end at y = -27, so the doorway is open at the bottom.
    return Subtract(Union(roof, walls), door);
}

float FigureShape(Vec2 p) {
    const float head = CircleAt(p, {0, 13}, 12);
    // The body's top is at y = -6 and the head's lowest point at y = 1, which leaves a gap between
    // them.
    const float body = Box(p, {0, -20}, {20, 14}, 12);
    return Union(head, body);
}

float CrosshairShape(Vec2 p) {
    const float ring = std::abs(CircleAt(p, {0, 0}, 19)) - 3.5F;
    // The arms' round ends reach in to 5.5 units from the centre, clear of the dot of radius 4.
    const float cross = Union(Union(Line(p, {0, 9}, {0, 30}, 3.5F), Line(p, {0, -9}, {0, -30}, 3.5F)),
                              Union(Line(p, {9, 0}, {30, 0}, 3.5F), Line(p, {-9, 0}, {-30, 0}, 3.5F)));
    return Union(Union(ring, cross), CircleAt(p, {0, 0}, 4));
}

} // namespace

SpritePtr Gear() {
    static SpritePtr sprite;
    return Cached(sprite, GearShape);
}

SpritePtr Whistle() {
    static SpritePtr sprite;
    return Cached(sprite, WhistleShape);
}

SpritePtr ArrowDown() {
    static SpritePtr sprite;
    return Cached(sprite, ArrowDownShape);
}

SpritePtr Close() {
    static SpritePtr sprite;
    return Cached(sprite, CloseShape);
}

SpritePtr Play() {
    static SpritePtr sprite;
    return Cached(sprite, PlayShape);
}

SpritePtr Speaker() {
    static SpritePtr sprite;
    return Cached(sprite, SpeakerShape);
}

SpritePtr House() {
    static SpritePtr sprite;
    return Cached(sprite, HouseShape);
}

SpritePtr Figure() {
    static SpritePtr sprite;
    return Cached(sprite, FigureShape);
}

SpritePtr Crosshair() {
    static SpritePtr sprite;
    return Cached(sprite, CrosshairShape);
}

SpritePtr Mascot() {
    static SpritePtr sprite;
    if (sprite)
        return sprite;
    constexpr Vec2 Size{160, 240};
    constexpr float Outline = 5;
    const Int2 pixels{glm::ceil(Size * Sprites::PixelsPerUnit)};
    const float scale = Sprites::PixelsPerUnit;
    // The figure, in canvas units from the picture's centre: a round head over a rounded body with stubby arms.
    const auto figure = [](Vec2 p) {
        const float head = CircleAt(p, {0, 72}, 34);
        const float body = Box(p, {0, -22}, {44, 62}, 40);
        const float arms = Union(Line(p, {-44, 4}, {-60, -28}, 12), Line(p, {44, 4}, {58, 36}, 12));
        return Union(Union(head, body), arms);
    };
    const Color stripes[] = {Palette::Coral, Palette::Sun, Palette::Teal, Palette::Grape};
    Bitmap bitmap{pixels.x, pixels.y, Colors::White.WithAlpha(0)};
    for (int y = 0; y < pixels.y; ++y)
        for (int x = 0; x < pixels.x; ++x) {
            // Samples at the pixel's centre, measured from the middle of the bitmap and scaled
            // back to canvas units.
            const Vec2 p = (Vec2{float(x), float(y)} + 0.5F - Vec2{pixels} * 0.5F) / scale;
            const float distance = figure(p);
            // The silhouette grown by the outline, with an edge one pixel wide: at distance 5 the
            // cover is exactly one half.
            const float cover = Clamp01(0.5F - (distance - Outline) * scale);
            if (cover <= 0)
                continue;
            // The painted half wears diagonal stripes; the rest is still bare clay.
            const bool painted = p.x + p.y * 0.35F < 6;
            // Floor and the mask keep the bands even and the index within 0 to 3 for negative
            // values too: -1 becomes 3.
            const int band = int(std::floor((p.x - p.y) / 22)) & 3;
            Color colour = painted ? stripes[band] : Palette::Cream;
            const float inside = Clamp01(0.5F - distance * scale);
            // Fades to ink across the figure's own edge, so the grown margin beyond it becomes the
            // outline.
            colour = Palette::Ink + (colour - Palette::Ink) * inside;
            bitmap.At(x, y) = colour.WithAlpha(cover).ToBytes();
        }
    sprite = std::make_shared<Sprite>(
        Sprite{.texture = std::make_shared<Texture>(std::move(bitmap)), .pixelsPerUnit = Sprites::PixelsPerUnit});
    return sprite;
}

SpritePtr Shadow() {
    static const SpritePtr sprite = Sprites::RoundedRect(24, 36);
    return sprite;
}

} // namespace Content::Icons
