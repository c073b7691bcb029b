#include "sorbrin/decomp/CutFaceCapper.h"

#include "sorbrin/decomp/PolygonTriangulator.h"
#include "sorbrin/decomp/PositionKey.h"

#include <cmath>
#include <unordered_map>

namespace Qorvex::Decomp {

namespace {

constexpr std::int32_t None = -1;

struct RimEdge {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    bool used = false;
};

// The rim as edges between position ids, plus one piece vertex for each id.
class Rim {
public:
    void Collect(const std::vector<Vec3d>& vertices, const std::vector<std::uint32_t>& triangles,
                 const std::vector<char>& onPlane);
    void ChainLoops(std::vector<std::vector<std::uint32_t>>& loops);

    std::vector<std::uint32_t> representative;
    std::vector<RimEdge> edges;

private:
    int NextEdge(std::uint32_t from);

    std::vector<std::vector<int>> _outgoing;
    std::vector<std::size_t> _cursor;
};

void Rim::Collect(const std::vector<Vec3d>& vertices, const std::vector<std::uint32_t>& triangles,
                  const std::vector<char>& onPlane) {
    std::unordered_map<GridPosition, std::uint32_t> ids;
    std::vector<std::int32_t> idOf(vertices.size(), None);
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        if (!onPlane[v])
            continue;
        auto [it, added] = ids.try_emplace(GridPosition::Of(vertices[v]), std::uint32_t(representative.size()));
        if (added)
            representative.push_back(std::uint32_t(v));
        idOf[v] = std::int32_t(it->second);
    }
    // Net use of each undirected in-plane edge: a pair used both ways is inside the surface, not on the rim.
    std::unordered_map<std::uint64_t, int> net;
    std::vector<std::uint64_t> order;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = idOf[triangles[t + k]], b = idOf[triangles[t + (k + 1) % 3]];
            if (a == None || b == None || a == b)
                continue;
            const std::uint64_t key = (std::uint64_t(std::min(a, b)) << 32) | std::uint64_t(std::max(a, b));
            auto [it, added] = net.try_emplace(key, 0);
            if (added)
                order.push_back(key);
            it->second += a < b ? 1 : -1;
        }
    }
    // The cap runs each rim edge the other way round.
    for (std::uint64_t key : order) {
        const std::uint32_t lo = std::uint32_t(key >> 32), hi = std::uint32_t(key);
        const int count = net[key];
        for (int n = 0; n < std::abs(count); ++n)
            edges.push_back(count > 0 ? RimEdge{hi, lo} : RimEdge{lo, hi});
    }
    _outgoing.assign(representative.size(), {});
    _cursor.assign(representative.size(), 0);
    for (std::size_t e = 0; e < edges.size(); ++e)
        _outgoing[edges[e].from].push_back(int(e));
}

int Rim::NextEdge(std::uint32_t from) {
    std::size_t& cursor = _cursor[from];
    while (cursor < _outgoing[from].size() && edges[_outgoing[from][cursor]].used)
        ++cursor;
    return cursor < _outgoing[from].size() ? _outgoing[from][cursor] : -1;
}

void Rim::ChainLoops(std::vector<std::vector<std::uint32_t>>& loops) {
    std::vector<std::int32_t> placeInPath(representative.size(), None);
    std::vector<std::uint32_t> path;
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
    const Vec3d reference = std::abs(n.y) < 0.9 ? Vec3d{0, 1, 0} : Vec3d{1, 0, 0};
    u = Vec3d::Cross(n, reference).Normalized();
    v = Vec3d::Cross(n, u).Normalized();
}

void CutFaceCapper::Cap(const std::vector<Vec3d>& vertices, std::vector<std::uint32_t>& triangles,
                        const std::vector<char>& onPlane, const Vec3d& capNormal) {
    Rim rim;
    rim.Collect(vertices, triangles, onPlane);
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
