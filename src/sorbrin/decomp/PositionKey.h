#pragma once

#include "sorbrin/decomp/Vec3d.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace Qorvex::Decomp {

/// A position rounded to a grid of 1 / scale, ties to even. Two positions count as one when their grid points are
/// equal; the key below is only their hash, since symmetric points share keys (a centred cube's corners give two).
struct GridPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;

    constexpr bool operator==(const GridPosition&) const = default;

    static GridPosition Of(const Vec3d& p, double scale = 1e6) {
        return {std::llrint(p.x * scale), std::llrint(p.y * scale), std::llrint(p.z * scale)};
    }
    /// The spatial hash of the three grid coordinates, with wrap-around.
    constexpr std::uint64_t Key() const {
        return (std::uint64_t(x) * 73856093u) ^ (std::uint64_t(y) * 19349669u) ^ (std::uint64_t(z) * 83492791u);
    }
};

} // namespace Qorvex::Decomp

template <>
struct std::hash<Qorvex::Decomp::GridPosition> {
    std::size_t operator()(const Qorvex::Decomp::GridPosition& p) const { return std::size_t(p.Key()); }
};
