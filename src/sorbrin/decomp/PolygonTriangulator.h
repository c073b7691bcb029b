#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Qorvex::Decomp {

/// Fills closed 2D loops with triangles. Loops that run counter-clockwise are outlines; clockwise loops inside one are
/// holes in it, joined to it by bridges. A clockwise loop inside no outline is filled in its own direction.
///
/// Every loop edge is used by exactly one triangle, the other way round, so a cap made this way closes its rim.
class PolygonTriangulator {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    /// Appends three point indices per triangle, counter-clockwise except inside self-directed clockwise loops.
    static void Triangulate(std::span<const Point> points, const std::vector<std::vector<std::uint32_t>>& loops,
                            std::vector<std::uint32_t>& triangles);

    /// Twice the signed area of a loop; positive when it runs counter-clockwise.
    static double TwiceArea(std::span<const Point> points, std::span<const std::uint32_t> loop);
};

} // namespace Qorvex::Decomp
