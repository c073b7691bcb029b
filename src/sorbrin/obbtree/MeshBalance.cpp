/*
 * Copies a mesh and, in a single pass over its triangles, replaces those with an over-long edge by
 * a fan of narrower ones. The input positions are copied first and cut points are appended behind
 * them, so the input's indices stay valid in the result. Cut points belong to the triangle that
 * made them and are not shared with its neighbour.
 */
#include "sorbrin/obbtree/MeshBalance.h"

#include <cmath>

namespace Qorvex {

using namespace Engine;

namespace {

/// Cut points on one edge at most, so that a sliver can never flood the mesh.
constexpr int MaxCutsPerEdge = 128;

} // namespace

MeshPtr BalancedMesh(const Mesh& mesh, float maxEdgeLength) {
    // Written as a negation so that NaN is caught along with zero and negative limits; no edge is
    // longer than Infinity, so nothing is cut then.
    if (!(maxEdgeLength > 0))
        maxEdgeLength = Infinity;
    auto balanced = std::make_shared<Mesh>();
    balanced->name = mesh.name;
    balanced->positions = mesh.positions;
    std::vector<Vec3>& points = balanced->positions;
    std::vector<std::uint32_t>& out = balanced->indices;
    out.reserve(mesh.indices.size());

    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<std::uint32_t, 3> t{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const float e01 = glm::distance(points[t[0]], points[t[1]]);
        const float e12 = glm::distance(points[t[1]], points[t[2]]);
        const float e20 = glm::distance(points[t[2]], points[t[0]]);
        if (!(std::max({e01, e12, e20}) > maxEdgeLength)) {
            out.insert(out.end(), t.begin(), t.end());
            continue;
        }
        // Turn the triangle so that its longest edge comes first; the winding stays.
        float longest = e01;
        if (e12 > e01 || e20 > e01) {
            if (e12 >= e20) {
                t = {t[1], t[2], t[0]};
                longest = e12;
            } else {
                t = {t[2], t[0], t[1]};
                longest = e20;
            }
        }
        const auto [a, b, c] = t;
        // With a longest edge of 10 and a limit of 3, the ratio 3.33 gives 4 parts and 3 cuts, at
        // 1/4, 1/2 and 3/4. The cap is applied while the value is still a float, because a huge
        // ratio would not fit an int.
        const float parts = std::min(std::ceil(longest / maxEdgeLength), float(MaxCutsPerEdge + 1));
        const int cuts = std::max(static_cast<int>(parts) - 1, 1);
        const auto first = static_cast<std::uint32_t>(points.size());
        // Copies, not references: push_back below may reallocate `points`.
        const Vec3 from = points[a];
        const Vec3 to = points[b];
        for (int k = 1; k <= cuts; ++k)
            points.push_back(from + (float(k) / float(cuts + 1)) * (to - from));
        const std::uint32_t last = first + static_cast<std::uint32_t>(cuts) - 1;
        // With 3 cuts starting at index 10, the fan is (a,10,c), (10,11,c), (11,12,c), (12,b,c),
        // all wound like the input triangle.
        out.insert(out.end(), {a, first, c});
        for (std::uint32_t s = first; s < last; ++s)
            out.insert(out.end(), {s, s + 1, c});
        out.insert(out.end(), {last, b, c});
    }
    balanced->RecalculateNormals();
    return balanced;
}

} // namespace Qorvex
