#pragma once

#include "sorbrin/decomp/Vec3d.h"

namespace Qorvex::Decomp {

/// The plane a·x + b·y + c·z + d = 0. The normal need not be of unit length, though every plane the decomposition
/// makes is axis-aligned with a unit normal.
struct DecompPlane {
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;

    constexpr bool operator==(const DecompPlane&) const = default;

    constexpr Vec3d Normal() const { return {a, b, c}; }
    /// a·x + b·y + c·z + d: a distance only for a unit normal.
    constexpr double SignedDistance(const Vec3d& p) const { return a * p.x + b * p.y + c * p.z + d; }
    /// +1 above `eps`, -1 below `-eps`, else 0.
    constexpr int Side(const Vec3d& p, double eps) const {
        const double s = SignedDistance(p);
        return s > eps ? 1 : s < -eps ? -1 : 0;
    }
    /// Where the segment crosses the plane, with `t` its fraction from `p1`. The ends must lie on opposite sides.
    constexpr Vec3d IntersectSegment(const Vec3d& p1, const Vec3d& p2, double& t) const {
        const double s1 = SignedDistance(p1);
        const double s2 = SignedDistance(p2);
        t = s1 / (s1 - s2);
        return p1 + (p2 - p1) * t;
    }

    /// The plane coordinate[axis] = offset; an axis other than 1 or 2 stands for x.
    static constexpr DecompPlane AxisAligned(int axis, double offset) {
        if (axis == 1)
            return {0, 1, 0, -offset};
        if (axis == 2)
            return {0, 0, 1, -offset};
        return {1, 0, 0, -offset};
    }
    /// 0, 1 or 2 when exactly that normal component is non-zero, else -1.
    constexpr int GetAxis() const {
        const bool x = a != 0, y = b != 0, z = c != 0;
        if (x && !y && !z)
            return 0;
        if (!x && y && !z)
            return 1;
        if (!x && !y && z)
            return 2;
        return -1;
    }
    /// The offset along the axis of an axis-aligned plane, else 0.
    constexpr double GetOffset() const {
        switch (GetAxis()) {
        case 0: return -d / a;
        case 1: return -d / b;
        case 2: return -d / c;
        default: return 0;
        }
    }
};

} // namespace Qorvex::Decomp
