#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

namespace Vantro {

/// The shapes a brush leaves on a bitmap. Pixels are replaced, not blended, and compared at their integer
/// coordinates. Anything outside the bitmap is left out, wherever the shape lies and however large it is.
namespace BrushRaster {

/// The largest radius worth drawing on a bitmap of that size: beyond it every reachable pixel is covered already.
int RadiusLimit(const Bitmap& bitmap);
/// The block that a disk at (x, y) of that radius touches, cut to the bitmap.
PixelRect DiskArea(const Bitmap& bitmap, Int2 center, int radius);
/// Sets every pixel within `radius` of (x, y), row by row, to `color`.
void Disk(Bitmap& bitmap, Int2 center, int radius, Color32 color);
/// The block that a capsule from `a` to `b` touches, cut to the bitmap.
PixelRect CapsuleArea(const Bitmap& bitmap, Vec2 a, Vec2 b, int radius);
/// Sets every pixel whose distance to the segment from `a` to `b` is at most `radius` to `color`.
void Capsule(Bitmap& bitmap, Vec2 a, Vec2 b, int radius, Color32 color);
/// Squared distance from `p` to the segment from `a` to `b`.
float SquaredSegmentDistance(Vec2 p, Vec2 a, Vec2 b);

} // namespace BrushRaster

} // namespace Vantro
