#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// Smooth gradient noise in about [0, 1] with a lattice spacing of 1. With a `period` (a power of two up to 256) it
/// tiles every that many units.
float PerlinNoise(Vec2 point, int period = 0);

} // namespace Engine
