#pragma once

#include "engine/render/Texture.h"

#include <cstdint>

namespace Bench {

/// A hash of the picture's colours, printed beside a benchmark's time so that a change in what it draws shows.
inline std::uint64_t HashOf(const Engine::Bitmap& pixels) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const Engine::Color32& pixel : pixels.pixels)
        hash = (hash ^ (std::uint64_t(pixel.r) | std::uint64_t(pixel.g) << 8 | std::uint64_t(pixel.b) << 16)) *
               0x100000001B3ULL;
    return hash;
}

} // namespace Bench
