/*
 * Scales stb's signed noise around 0.5, clamping whatever leaves [0, 1].
 */
#include "engine/core/Noise.h"

#include <stb_perlin.h>

namespace Engine {

float PerlinNoise(Vec2 point, int period) {
    return Clamp01(0.5F + 0.6F * stb_perlin_noise3(point.x, point.y, 0, period, period, 0));
}

} // namespace Engine
