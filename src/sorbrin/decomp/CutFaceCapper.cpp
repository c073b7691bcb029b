/*
 * Fills the opening left in a piece by a plane cut, using only vertices the piece already has.
 * In-plane vertices are first reduced to position ids, and the triangle edges between those ids
 * are netted so that only the rim remains. The rim is chained into loops, projected onto two axes
 * in the plane and triangulated, and the resulting ids are mapped back to piece vertices. Collect
 * must run before ChainLoops, which uses up the edges and cursors that Collect prepared, so a Rim
 * serves one cap.
 */
#include "sorbrin/decomp/CutFaceCapper.h"

#include "sorbrin/decomp/PolygonTriangulator.h"
#include "sorbrin/decomp/PositionKey.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Qorvex::Decomp {

namespace {

// Marks a vertex that is not in the plane, and in ChainLoops a position that is not on the current
// path.
constexpr std::int32_t None = -1;

struct RimEdge {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    bool used = false;
};

// The rim as edges between position ids, plus one piece vertex for each id. Sorted arrays rather than hash maps: the
// rim is small, and a cap is made for every trial cut of the search.
class Rim {
public:
    void Collect(const std::vector<Vec3d>& vertices, const std::vector<std::uint32_t>& triangles,
                 const std::vector<std::uint8_t>& onPlane);
    void ChainLoops(std::vector<std::vector<std::uint32_t>>& loops);

    // Indexed by position id. The projected points in Cap use the same index, which is what lets
    // cap triangles be translated back.
    std::vector<std::uint32_t> representative;
    std::vector<RimEdge> edges;

private:
    int NextEdge(std::uint32_t from);

    // Indexed by piece vertex: its position id, or None when it is off the plane.
    std::vector<std::int32_t> _idOf;
    // Each id's outgoing edges: _outgoing[_first[id]] up to _first[id + 1].
    std::vector<std::uint32_t> _first;
    std::vector<std::uint32_t> _outgoing;
    // For each id, the next slot of _outgoing to try. It only moves forward, so chaining passes
    // over each used edge once.
    std::vector<std::uint32_t> _cursor;
};

void Rim::Collect(const std::vector<Vec3d>& vertices, const std::vector<std::uint32_t>& triangles,
                  const std::vector<std::uint8_t>& onPlane) {
    struct Placed {
        GridPosition at;
        std::uint32_t vertex = 0;
    };
    std::vector<Placed> placed;
    for (std::size_t v = 0; v < vertices.size(); ++v)
        if (onPlane[v])
            placed.push_back({GridPosition::Of(vertices[v]), std::uint32_t(v)});
    auto byPosition = [](const Placed& a, const Placed& b) {
        return std::tie(a.at.x, a.at.y, a.at.z, a.vertex) < std::tie(b.at.x, b.at.y, b.at.z, b.vertex);
    };
    // The vertex index breaks ties, so the lowest index represents a position and the order does
    // not depend on how the sort treats equal points.
    std::sort(placed.begin(), placed.end(), byPosition);
    _idOf.assign(vertices.size(), None);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (i == 0 || !(placed[i].at == placed[i - 1].at))
            representative.push_back(placed[i].vertex);
        _idOf[placed[i].vertex] = std::int32_t(representative.size() - 1);
    }
    // Net use of each undirected in-plane edge: a pair used both ways is inside the surface, not on the rim.
    std::vector<std::pair<std::uint64_t, int>> uses;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = _idOf[triangles[t + k]], b = _idOf[triangles[t + (k + 1) % 3]];
            // An edge counts only when both ends lie in the plane and differ in position; a sliver
            // edge between two copies of one point has no direction.
            if (a == None || b == None || a == b)
                continue;
            const std::uint64_t key = (std::uint64_t(std::min(a, b)) << 32) | std::uint64_t(std::max(a, b));
            uses.emplace_back(key, a < b ? 1 : -1);
        }
    }
    std::sort(uses.begin(), uses.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The cap runs each rim edge the other way round.
    for (std::size_t i = 0; i < uses.size();) {
        const std::uint64_t key = uses[i].first;
        int count = 0;
        // Opposite uses cancel. With ids 3 and 7, two uses of 3 to 7 and one of 7 to 3 sum to 1,
        // which leaves a single cap edge from 7 to 3.
        for (; i < uses.size() && uses[i].first == key; ++i)
            count += uses[i].second;
        const std::uint32_t lo = std::uint32_t(key >> 32), hi = std::uint32_t(key);
        for (int n = 0; n < std::abs(count); ++n)
            edges.push_back(count > 0 ? RimEdge{hi, lo} : RimEdge{lo, hi});
    }
    // Counting sort of the edges by start id. Ids with 2, 0 and 1 outgoing edges give _first the
    // values 0, 2, 2, 3, so id 1 has an empty range.
    _first.assign(representative.size() + 1, 0);
    for (const RimEdge& edge : edges)
        ++_first[edge.from + 1];
    for (std::size_t id = 0; id < representative.size(); ++id)
        _first[id + 1] += _first[id];
    _outgoing.resize(edges.size());
    _cursor.assign(_first.begin(), _first.end() - 1);
    for (std::size_t e = 0; e < edges.size(); ++e)
        _outgoing[_cursor[edges[e].from]++] = std::uint32_t(e);
    // Filling _outgoing moved each cursor to the end of its range, so they are set back for
    // NextEdge.
    _cursor.assign(_first.begin(), _first.end() - 1);
}

int Rim::NextEdge(std::uint32_t from) {
    std::uint32_t& cursor = _cursor[from];
    while (cursor < _first[from + 1] && edges[_outgoing[cursor]].used)
        ++cursor;
    return cursor < _first[from + 1] ? int(_outgoing[cursor]) : -1;
}

void Rim::ChainLoops(std::vector<std::vector<std::uint32_t>>& loops) {
    std::vector<std::int32_t> placeInPath(representative.size(), None);
    std::vector<std::uint32_t> path;
    // Takes the path's tail off as a loop and frees its positions for later visits. Tails of fewer
    // than three points enclose no area and are dropped.
    auto shed = [&](std::size_t from) {
        if (path.size() - from >= 3)
            loops.emplace_back(path.begin() + std::ptrdiff_t(from), path.end());
        for (std::size_t i = from; i < path.size(); ++i)
            placeInPath[path[i]] = None;
        path.resize(from);
    };
    for (RimEdge& start : edges) {
        if (start.used)
            continue;
        start.used = true;
        path.assign(1, start.from);
        placeInPath[start.from] = 0;
        std::uint32_t at = start.to;
        for (;;) {
            // The walk has come back to a point on its path. With path 4, 6, 9, 2 and 6 reached
            // again, the loop 6, 9, 2 is shed, 4 stays, and 6 is appended anew so the walk goes on
            // from it.
            if (placeInPath[at] != None)
                shed(std::size_t(placeInPath[at]));
            placeInPath[at] = std::int32_t(path.size());
            path.push_back(at);
            const int next = NextEdge(at);
            if (next < 0)
                break;
            edges[next].used = true;
            at = edges[next].to;
        }
        // A rim that does not close, on an open mesh, is closed straight across.
        shed(0);
    }
}

} // namespace

void CutFaceCapper::BuildPlaneCoords(const Vec3d& normal, Vec3d& u, Vec3d& v) {
    const Vec3d n = normal.Normalized();
    // The cross product with an axis nearly parallel to the normal would be close to zero, so x
    // replaces y once the normal leans strongly towards y. A normal of (0, 0, 1) uses y and gives
    // U (-1, 0, 0) and V (0, -1, 0).
    const Vec3d reference = std::abs(n.y) < 0.9 ? Vec3d{0, 1, 0} : Vec3d{1, 0, 0};
    u = Vec3d::Cross(n, reference).Normalized();
    v = Vec3d::Cross(n, u).Normalized();
}

void CutFaceCapper::Cap(const std::vector<Vec3d>& vertices, std::vector<std::uint32_t>& triangles,
                        const std::vector<std::uint8_t>& onPlane, const Vec3d& capNormal) {
    Rim rim;
    rim.Collect(vertices, triangles, onPlane);
    // Fewer than three edges cannot bound an area, so the triangles are left as they were.
    if (rim.edges.size() < 3)
        return;
    std::vector<std::vector<std::uint32_t>> loops;
    rim.ChainLoops(loops);
    if (loops.empty())
        return;
    Vec3d u, v;
    BuildPlaneCoords(capNormal, u, v);
    std::vector<PolygonTriangulator::Point> points(rim.representative.size());
    for (std::size_t id = 0; id < points.size(); ++id) {
        const Vec3d& p = vertices[rim.representative[id]];
        points[id] = {Vec3d::Dot(p, u), Vec3d::Dot(p, v)};
    }
    std::vector<std::uint32_t> cap;
    PolygonTriangulator::Triangulate(points, loops, cap);
    for (std::uint32_t id : cap)
        triangles.push_back(rim.representative[id]);
}

} // namespace Qorvex::Decomp
