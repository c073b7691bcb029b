/*
 * Checks polygon triangulation by properties that do not depend on which diagonals are chosen:
 * triangle count, signed area and use of the loop edges. Each case lists points and index loops,
 * and the resulting triangles are summed and their directed edges counted. An edge is keyed by its
 * start and end, so winding is checked along with coverage.
 */
#include "sorbrin/decomp/PolygonTriangulator.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace Qorvex::Decomp {
namespace {

using Point = PolygonTriangulator::Point;
using Loops = std::vector<std::vector<std::uint32_t>>;

// The cross product of two sides, positive for a counterclockwise triangle: (0,0), (1,0), (1,1)
// gives 1.
double TwiceTriangleArea(std::span<const Point> p, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
}

// Outlines, holes, reflex corners and a clockwise loop on its own: the triangles cover exactly the area the loops
// enclose, and every loop edge borders exactly one triangle, run the same way, so that a cap closes its rim.
TEST(PolygonTriangulator, FillsLoopsWithHolesAndUsesEachEdgeOnce) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        Loops loops;
        double twiceArea;
        std::size_t triangles;
    };
    // A simple loop of n points gives n - 2 triangles, so the L with 6 points gives 4. A hole adds
    // two more: 8 points give 8. The hole is listed clockwise against its counterclockwise
    // outline, and the clockwise loop on its own keeps its negative area.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1, 2, 3}}, 2, 2},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {{0, 1, 2, 3, 4, 5}}, 6, 4},
        {"clockwise alone", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0, 1, 2, 3}}, -2, 2},
        {"square with a hole",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {1, 3}, {3, 3}, {3, 1}},
         {{0, 1, 2, 3}, {4, 5, 6, 7}},
         2 * (16 - 4),
         8},
        {"two outlines", {{0, 0}, {1, 0}, {1, 1}, {5, 0}, {6, 0}, {6, 1}}, {{0, 1, 2}, {3, 4, 5}}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> triangles;
        PolygonTriangulator::Triangulate(c.points, c.loops, triangles);
        ASSERT_EQ(triangles.size(), 3 * c.triangles);
        double area = 0;
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            // The areas are signed, so a triangle wound the wrong way lowers the sum instead of
            // going unnoticed.
            area += TwiceTriangleArea(c.points, triangles[t], triangles[t + 1], triangles[t + 2]);
            for (int k = 0; k < 3; ++k)
                ++edges[{triangles[t + k], triangles[t + (k + 1) % 3]}];
        }
        EXPECT_NEAR(area, c.twiceArea, 1e-12);
        for (const std::vector<std::uint32_t>& loop : c.loops) {
            const double loopArea = PolygonTriangulator::TwiceArea(c.points, loop);
            EXPECT_NE(loopArea, 0);
            // The modulus closes the loop from its last point to its first. A missing or reversed
            // edge reads as 0 from the map and fails.
            for (std::size_t i = 0; i < loop.size(); ++i)
                EXPECT_EQ((edges[{loop[i], loop[(i + 1) % loop.size()]}]), 1) << "edge from " << loop[i];
        }
    }
}

} // namespace
} // namespace Qorvex::Decomp
