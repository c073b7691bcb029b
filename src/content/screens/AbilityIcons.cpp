#include "content/screens/AbilityIcons.h"

#include "engine/ui/Sprites.h"

#include <algorithm>

namespace Content::Icons {
namespace {

/// Drawn on this square, in canvas units, like the other icons.
constexpr float Side = 64;
constexpr float Stroke = 4;

float Union(float a, float b) {
    return std::min(a, b);
}
float Subtract(float a, float b) {
    return std::max(a, -b);
}
float Intersect(float a, float b) {
    return std::max(a, b);
}
float CircleAt(Vec2 p, Vec2 centre, float radius) {
    return glm::distance(p, centre) - radius;
}
float Outline(float distance, float width) {
    return std::abs(distance) - width / 2;
}

float FigureAt(Vec2 p, Vec2 origin) {
    const Vec2 q = p - origin;
    return Union(CircleAt(q, {0, 10}, 9), Sprites::RoundedBoxDistance(q - Vec2{0, -14}, {15, 10}, 9));
}

float DecoyShape(Vec2 p) {
    const float front = FigureAt(p, {8, -4});
    // The double behind, as an outline, cut back where the front figure stands.
    const float behind = Subtract(Outline(FigureAt(p, {-9, 6}), Stroke), front - 4);
    return Union(front, behind);
}

/// An almond eye with a round pupil.
float EyeShape(Vec2 p) {
    const float lids = Intersect(CircleAt(p, {0, -22}, 36), CircleAt(p, {0, 22}, 36));
    return Union(Subtract(lids, CircleAt(p, {0, 0}, 15)), CircleAt(p, {0, 0}, 9));
}

float InvisibilityShape(Vec2 p) {
    const float slash = Sprites::SegmentDistance(p, {-24, -24}, {24, 24});
    // A gap on either side of the stroke keeps it clear of the eye.
    return Union(Subtract(EyeShape(p), slash - 2 * Stroke), slash - Stroke);
}

float SphereShape(Vec2 p) {
    return Union(Union(Outline(CircleAt(p, {}, 27), Stroke), Outline(CircleAt(p, {}, 16), Stroke)), CircleAt(p, {}, 6));
}

float AdvertShape(Vec2 p) {
    const float screen = Outline(Sprites::RoundedBoxDistance(p, {26, 19}, 6), Stroke + 1);
    const float play = Sprites::TriangleDistance(p, {-7, -10}, {-7, 10}, {11, 0}) - 1.5F;
    return Union(screen, play);
}

SpritePtr Cached(SpritePtr& slot, float (*distance)(Vec2)) {
    if (!slot)
        slot = Sprites::Shape(Vec2{Side}, distance);
    return slot;
}

} // namespace

SpritePtr Decoy() {
    static SpritePtr sprite;
    return Cached(sprite, DecoyShape);
}

SpritePtr Invisibility() {
    static SpritePtr sprite;
    return Cached(sprite, InvisibilityShape);
}

SpritePtr Reveal() {
    static SpritePtr sprite;
    return Cached(sprite, EyeShape);
}

SpritePtr Sphere() {
    static SpritePtr sprite;
    return Cached(sprite, SphereShape);
}

SpritePtr Advert() {
    static SpritePtr sprite;
    return Cached(sprite, AdvertShape);
}

} // namespace Content::Icons
