#pragma once

#include "sorbrin/decomp/Vec3d.h"

#include <array>
#include <cstdint>

namespace Qorvex::Decomp {

/// One face of a growing hull. Its index in the builder's face list never changes; a removed face stays, dead.
struct HullFace {
    static constexpr std::int32_t None = -1;

    /// Indices into the input points, in winding order.
    std::array<std::uint32_t, 3> v{};
    /// adjacent[e] is the face across the edge v[e] -> v[e + 1].
    std::array<std::int32_t, 3> adjacent{None, None, None};
    /// Unit length, out of the hull.
    Vec3d normal;
    /// normal . p[v[0]].
    double dist = 0;
    /// False once the face has been removed.
    bool alive = true;

    /// The signed distance of q above the face's plane.
    double Height(const Vec3d& q) const { return Vec3d::Dot(normal, q) - dist; }
};

} // namespace Qorvex::Decomp
