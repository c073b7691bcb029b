#include "sorbrin/decomp/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qorvex::Decomp {

namespace {

using Point = PolygonTriangulator::Point;

// A corner must turn left by more than this to be cut off as an ear.
constexpr double ConvexTolerance = 1e-10;

double Cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SamePoint(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

// Inside or on the boundary of the triangle, either way round.
bool PointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

bool SegmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool PointInLoop(const Point& p, std::span<const Point> points, std::span<const std::uint32_t> loop) {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Point& a = points[loop[i]];
        const Point& b = points[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// A ring of corners as a linked list, so that ears and bridges cost nothing to cut and splice.
class Ring {
public:
    Ring(std::span<const Point> points, std::vector<std::uint32_t>& out) : _points(points), _out(out) {}

    int AddLoop(std::span<const std::uint32_t> loop);
    void SetHoles(const std::vector<std::pair<double, int>>& holes) {
        _holes.clear();
        for (const auto& hole : holes)
            _holes.push_back(hole.second);
    }
    void Bridge(int outer, int hole);
    void Clip(int start);

private:
    struct Node {
        std::uint32_t point = 0;
        int prev = 0;
        int next = 0;
        bool removed = false;
        bool listedReflex = false;
    };

    const Point& At(int node) const { return _points[_nodes[node].point]; }
    double Turn(int node) const { return Cross(At(_nodes[node].prev), At(node), At(_nodes[node].next)); }
    bool IsEar(int node) const;
    void Emit(int node);
    void ListIfReflex(int node);
    int FindBridge(int outer, int hole, int holeNode) const;
    int Duplicate(int node);

    std::span<const Point> _points;
    std::vector<std::uint32_t>& _out;
    std::vector<Node> _nodes;
    std::vector<int> _holes;
    // The corners that may block an ear: every reflex corner of the ring, and some that have since turned convex or
    // been cut off, which the ear test passes over.
    std::vector<int> _reflex;
};

int Ring::AddLoop(std::span<const std::uint32_t> loop) {
    const int first = int(_nodes.size());
    const int count = int(loop.size());
    for (int i = 0; i < count; ++i)
        _nodes.push_back({loop[i], first + (i + count - 1) % count, first + (i + 1) % count});
    return first;
}

int Ring::Duplicate(int node) {
    _nodes.push_back(_nodes[node]);
    return int(_nodes.size() - 1);
}

// The nearest outline corner that sees the hole's corner across no edge and from inside its own corner.
int Ring::FindBridge(int outer, int hole, int holeNode) const {
    const Point& m = At(holeNode);
    int best = -1, nearest = -1;
    double bestDistance = std::numeric_limits<double>::max(), nearestDistance = bestDistance;
    auto edgesCross = [&](int ring, const Point& p) {
        int e = ring;
        do {
            const Point& a = At(e);
            const Point& b = At(_nodes[e].next);
            if (SegmentsCross(m, p, a, b))
                return true;
            e = _nodes[e].next;
        } while (e != ring);
        return false;
    };
    int node = outer;
    do {
        const Point& p = At(node);
        const double distance = (p.x - m.x) * (p.x - m.x) + (p.y - m.y) * (p.y - m.y);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = node;
        }
        const Point& a = At(_nodes[node].prev);
        const Point& b = At(_nodes[node].next);
        const bool left1 = Cross(a, p, m) > 0, left2 = Cross(p, b, m) > 0;
        const bool inWedge = Cross(a, p, b) > 0 ? left1 && left2 : left1 || left2;
        if (distance < bestDistance && inWedge && !edgesCross(outer, p) &&
            std::none_of(_holes.begin(), _holes.end(), [&](int h) { return h != hole && edgesCross(h, p); })) {
            bestDistance = distance;
            best = node;
        }
        node = _nodes[node].next;
    } while (node != outer);
    return best >= 0 ? best : nearest;
}

// Splices the hole into the outline through a two-way bridge: p, m, ..., m', p'.
void Ring::Bridge(int outer, int hole) {
    int m = hole, node = hole;
    do {
        if (At(node).x > At(m).x)
            m = node;
        node = _nodes[node].next;
    } while (node != hole);
    const int p = FindBridge(outer, hole, m);
    const int m2 = Duplicate(m), p2 = Duplicate(p);
    const int pNext = _nodes[p].next, mPrev = _nodes[m].prev;
    _nodes[p].next = m;
    _nodes[m].prev = p;
    _nodes[mPrev].next = m2;
    _nodes[m2].prev = mPrev;
    _nodes[m2].next = p2;
    _nodes[p2].prev = m2;
    _nodes[p2].next = pNext;
    _nodes[pNext].prev = p2;
    std::erase(_holes, hole);
}

bool Ring::IsEar(int node) const {
    if (Turn(node) <= ConvexTolerance)
        return false;
    const int prev = _nodes[node].prev, next = _nodes[node].next;
    const Point &a = At(prev), &b = At(node), &c = At(next);
    const double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Only a reflex corner can block an ear, so only those are looked at, in any order.
    for (int other : _reflex) {
        if (_nodes[other].removed || other == prev || other == node || other == next)
            continue;
        const Point& p = At(other);
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
            continue;
        // Bridge copies and pinch points share a corner's position without blocking it.
        if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c))
            continue;
        if (Turn(other) <= ConvexTolerance && PointInTriangle(p, a, b, c))
            return false;
    }
    return true;
}

void Ring::ListIfReflex(int node) {
    if (!_nodes[node].listedReflex && Turn(node) <= ConvexTolerance) {
        _nodes[node].listedReflex = true;
        _reflex.push_back(node);
    }
}

void Ring::Emit(int node) {
    Node& n = _nodes[node];
    _out.insert(_out.end(), {_nodes[n.prev].point, n.point, _nodes[n.next].point});
    _nodes[n.prev].next = n.next;
    _nodes[n.next].prev = n.prev;
    n.removed = true;
    // Cutting a corner off turns its neighbours; on a rim that touches itself one may turn reflex.
    ListIfReflex(n.prev);
    ListIfReflex(n.next);
}

// Ear clipping that resumes beside the last ear. Where no corner is an ear, rounding or a self-touching rim is to
// blame; the corner of least area is cut off, so the rim still closes.
void Ring::Clip(int start) {
    int count = 1;
    _reflex.clear();
    ListIfReflex(start);
    for (int node = _nodes[start].next; node != start; node = _nodes[node].next, ++count)
        ListIfReflex(node);
    int cur = start;
    while (count > 3) {
        bool found = false;
        for (int tried = 0; tried < count; ++tried, cur = _nodes[cur].next) {
            if (IsEar(cur)) {
                const int prev = _nodes[cur].prev;
                Emit(cur);
                cur = prev;
                found = true;
                break;
            }
        }
        if (!found) {
            int flattest = cur;
            double least = std::numeric_limits<double>::max();
            int node = cur;
            for (int k = 0; k < count; ++k, node = _nodes[node].next) {
                if (std::abs(Turn(node)) < least) {
                    least = std::abs(Turn(node));
                    flattest = node;
                }
            }
            cur = _nodes[flattest].prev;
            Emit(flattest);
        }
        --count;
    }
    Emit(_nodes[cur].next);
}

} // namespace

double PolygonTriangulator::TwiceArea(std::span<const Point> points, std::span<const std::uint32_t> loop) {
    double area = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Point& a = points[loop[i]];
        const Point& b = points[loop[(i + 1) % loop.size()]];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

void PolygonTriangulator::Triangulate(std::span<const Point> points,
                                      const std::vector<std::vector<std::uint32_t>>& loops,
                                      std::vector<std::uint32_t>& triangles) {
    std::vector<double> area(loops.size());
    for (std::size_t i = 0; i < loops.size(); ++i)
        area[i] = TwiceArea(points, loops[i]);
    // Each hole belongs to the smallest outline around it.
    std::vector<int> owner(loops.size(), -1);
    for (std::size_t h = 0; h < loops.size(); ++h) {
        if (area[h] >= 0)
            continue;
        const Point probe = points[loops[h][0]];
        for (std::size_t o = 0; o < loops.size(); ++o)
            if (area[o] > 0 && (owner[h] < 0 || area[o] < area[owner[h]]) && PointInLoop(probe, points, loops[o]))
                owner[h] = int(o);
    }
    for (std::size_t o = 0; o < loops.size(); ++o) {
        if (area[o] < 0 && owner[o] >= 0)
            continue;
        if (area[o] < 0) {
            // Filled in its own direction: clipped as a counter-clockwise loop, then each triangle turned back.
            std::vector<std::uint32_t> reversed(loops[o].rbegin(), loops[o].rend());
            const std::size_t first = triangles.size();
            Ring ring(points, triangles);
            ring.Clip(ring.AddLoop(reversed));
            for (std::size_t t = first; t < triangles.size(); t += 3)
                std::swap(triangles[t + 1], triangles[t + 2]);
            continue;
        }
        Ring ring(points, triangles);
        const int outer = ring.AddLoop(loops[o]);
        std::vector<std::pair<double, int>> holes;
        for (std::size_t h = 0; h < loops.size(); ++h) {
            if (owner[h] != int(o))
                continue;
            double right = -std::numeric_limits<double>::max();
            for (std::uint32_t p : loops[h])
                right = std::max(right, points[p].x);
            holes.emplace_back(right, ring.AddLoop(loops[h]));
        }
        // Rightmost holes first, so that each bridge runs clear of the holes still waiting.
        std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        ring.SetHoles(holes);
        for (const auto& [right, hole] : holes)
            ring.Bridge(outer, hole);
        ring.Clip(outer);
    }
}

} // namespace Qorvex::Decomp
