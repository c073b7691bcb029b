/*
 * Fills disks and capsules into a bitmap and works out the rectangles they touch. Ranges are
 * inclusive and pass through one clipping step, so the drawing loops visit only pixels that exist.
 * A disk is filled as one run per row, while a capsule tests each pixel of its area by distance.
 */
#include "game/hider/BrushRaster.h"

#include <algorithm>
#include <cmath>

namespace Vantro::BrushRaster {

namespace {

/// Bitmap rows and columns from `first` to `last`, cut to 0..size-1; empty when nothing is left.
struct Span {
    int first = 0;
    int last = -1;
};

// With size 10, the range -3..4 becomes 0..4, and 12..15 becomes 12..9, where last below first
// means empty.
Span Cut(long long first, long long last, int size) {
    return {int(std::max<long long>(first, 0)), int(std::min<long long>(last, size - 1))};
}

PixelRect ToRect(Span columns, Span rows) {
    if (columns.last < columns.first || rows.last < rows.first)
        return {};
    return {columns.first, rows.first, columns.last - columns.first + 1, rows.last - rows.first + 1};
}

} // namespace

int RadiusLimit(const Bitmap& bitmap) {
    // Centres are kept within a few texture sizes of the bitmap, so this covers all of it from anywhere.
    return 8 * std::max(bitmap.width, bitmap.height) + 1;
}

PixelRect DiskArea(const Bitmap& bitmap, Int2 center, int radius) {
    if (radius < 0)
        return {};
    return ToRect(Cut(center.x - radius, center.x + radius, bitmap.width),
                  Cut(center.y - radius, center.y + radius, bitmap.height));
}

void Disk(Bitmap& bitmap, Int2 center, int radius, Color32 color) {
    const Span rows = Cut(center.y - radius, center.y + radius, bitmap.height);
    const long long squaredRadius = (long long)radius * radius;
    for (int row = rows.first; row <= rows.last; ++row) {
        const long long offset = row - center.y;
        // Half the chord at this row: radius 5 and offset 3 give sqrt(25 - 9) = 4, so nine columns
        // before clipping. The rows never lie farther than the radius from the centre, which keeps
        // the root's argument from going negative.
        const auto halfWidth = (long long)std::sqrt(double(squaredRadius - offset * offset));
        const Span columns = Cut(center.x - halfWidth, center.x + halfWidth, bitmap.width);
        // A row may miss the bitmap sideways; At must not be called with such a column.
        if (columns.last >= columns.first)
            std::fill_n(&bitmap.At(columns.first, row), columns.last - columns.first + 1, color);
    }
}

PixelRect CapsuleArea(const Bitmap& bitmap, Vec2 a, Vec2 b, int radius) {
    if (radius < 0)
        return {};
    const auto r = float(radius);
    // Rounding outward keeps edge pixels in the block: x from 2.5 to 6.2 with radius 2 gives
    // columns 0 to 9.
    return ToRect(
        Cut((long long)std::floor(std::min(a.x, b.x) - r), (long long)std::ceil(std::max(a.x, b.x) + r), bitmap.width),
        Cut((long long)std::floor(std::min(a.y, b.y) - r), (long long)std::ceil(std::max(a.y, b.y) + r),
            bitmap.height));
}

void Capsule(Bitmap& bitmap, Vec2 a, Vec2 b, int radius, Color32 color) {
    // A negative radius yields an empty area here, which matters because its square below would be
    // positive.
    const PixelRect area = CapsuleArea(bitmap, a, b, radius);
    const float squaredRadius = float(radius) * float(radius);
    for (int row = area.y; row < area.y + area.height; ++row)
        for (int column = area.x; column < area.x + area.width; ++column)
            if (SquaredSegmentDistance({float(column), float(row)}, a, b) <= squaredRadius)
                bitmap.At(column, row) = color;
}

float SquaredSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float squaredLength = glm::dot(along, along);
    // A segment whose ends coincide is a point, and the division below would be by zero.
    if (squaredLength == 0)
        return glm::dot(p - a, p - a);
    // Clamping t makes the ends round. For a = (0, 0), b = (10, 0) and p = (13, 4), t falls from
    // 1.3 to 1, the offset is (3, 4) and the result 25.
    const float t = std::clamp(glm::dot(p - a, along) / squaredLength, 0.0F, 1.0F);
    const Vec2 offset = p - a - t * along;
    return glm::dot(offset, offset);
}

} // namespace Vantro::BrushRaster
