#include "sorbrin/decomp/HullBuilder.h"

#include "sorbrin/decomp/ConvexHull3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qorvex::Decomp {

namespace {

// A point this far above a face lies outside it. A face sees the eye when the eye is above it by more than rounding:
// a wider margin would let faces meet at a concave fold of up to its height.
constexpr double OutsideTolerance = 1e-10;
constexpr double VisibleTolerance = 1e-13;
// An eye closer than this to the line of a horizon edge is taken to lie on it.
constexpr double SliverDistance = 1e-8;
constexpr int MaxSliverRounds = 16;
constexpr double ZeroSqrLength = 1e-20;
constexpr double FlatTolerance = 1e-15;
constexpr std::int32_t None = HullFace::None;
// Visibility stamps start again from 1 before they could overflow, however many hulls a thread builds.
constexpr std::int32_t LastStamp = std::numeric_limits<std::int32_t>::max() - MaxSliverRounds;

} // namespace

bool HullBuilder::FindTetrahedron(std::array<std::uint32_t, 4>& tetra) const {
    const std::array<std::size_t, 6> extremes = ConvexHull3D::ExtremePoints(_p);
    double best = -1;
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            const double d = Vec3d::SqrDistance(_p[extremes[i]], _p[extremes[j]]);
            if (d > best) {
                best = d;
                tetra[0] = std::uint32_t(extremes[i]);
                tetra[1] = std::uint32_t(extremes[j]);
            }
        }
    }
    if (best < ZeroSqrLength)
        return false;
    const Vec3d origin = _p[tetra[0]];
    const Vec3d direction = (_p[tetra[1]] - origin).Normalized();
    best = -1;
    for (std::size_t i = 0; i < _p.size(); ++i) {
        const Vec3d offset = _p[i] - origin;
        const double d = (offset - direction * Vec3d::Dot(offset, direction)).SqrMagnitude();
        if (d > best) {
            best = d;
            tetra[2] = std::uint32_t(i);
        }
    }
    if (best < ZeroSqrLength)
        return false;
    const Vec3d n = Vec3d::Cross(_p[tetra[1]] - origin, _p[tetra[2]] - origin).Normalized();
    best = -1;
    for (std::size_t i = 0; i < _p.size(); ++i) {
        const double d = std::abs(Vec3d::Dot(n, _p[i] - origin));
        if (d > best) {
            best = d;
            tetra[3] = std::uint32_t(i);
        }
    }
    return best > FlatTolerance;
}

void HullBuilder::AddTetrahedron(const std::array<std::uint32_t, 4>& t) {
    const Vec3d c = (_p[t[0]] + _p[t[1]] + _p[t[2]] + _p[t[3]]) * 0.25;
    const std::array<std::array<std::uint32_t, 3>, 4> triples{
        {{t[0], t[1], t[2]}, {t[0], t[2], t[3]}, {t[0], t[3], t[1]}, {t[1], t[3], t[2]}}};
    for (std::array<std::uint32_t, 3> v : triples) {
        const Vec3d n = Vec3d::Cross(_p[v[1]] - _p[v[0]], _p[v[2]] - _p[v[0]]);
        if (Vec3d::Dot(n, _p[v[0]] - c) < 0)
            std::swap(v[1], v[2]);
        HullFace face;
        face.v = v;
        face.normal = Vec3d::Cross(_p[v[1]] - _p[v[0]], _p[v[2]] - _p[v[0]]).Normalized();
        face.dist = Vec3d::Dot(face.normal, _p[v[0]]);
        _faces.push_back(face);
    }
    // Four faces: each edge's twin is found by search.
    for (HullFace& face : _faces) {
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = face.v[e], b = face.v[(e + 1) % 3];
            for (std::size_t other = 0; other < _faces.size(); ++other)
                for (int k = 0; k < 3; ++k)
                    if (_faces[other].v[k] == b && _faces[other].v[(k + 1) % 3] == a)
                        face.adjacent[e] = std::int32_t(other);
        }
    }
}

// Depth first from the faces on the stack; a face is marked when pushed, and the mark is kept only if it proves
// visible.
void HullBuilder::GrowVisible(const Vec3d& eye) {
    while (!_stack.empty()) {
        const std::int32_t f = _stack.back();
        _stack.pop_back();
        if (!_faces[f].alive || _faces[f].Height(eye) <= VisibleTolerance) {
            _visibleMark[f] = -_stamp;
            continue;
        }
        _visible.push_back(f);
        PushNeighbours(f);
    }
}

void HullBuilder::PushNeighbours(std::int32_t f) {
    for (std::int32_t across : _faces[f].adjacent) {
        if (std::abs(_visibleMark[across]) != _stamp) {
            _visibleMark[across] = _stamp;
            _stack.push_back(across);
        }
    }
}

bool HullBuilder::FindHorizon(std::int32_t start, std::uint32_t eye) {
    ++_stamp;
    _visible.clear();
    _stack.assign(1, start);
    _visibleMark[start] = _stamp;
    const Vec3d& e = _p[eye];
    GrowVisible(e);
    // An eye on the line of a horizon edge would make a sliver whose plane turns freely about that edge and cuts the
    // hull. The face across such an edge holds the eye within rounding, so it goes too, and the search goes on from it.
    for (int round = 0; round < MaxSliverRounds; ++round) {
        _horizon.clear();
        bool grown = false;
        for (std::size_t i = 0; i < _visible.size(); ++i) {
            const HullFace& face = _faces[_visible[i]];
            for (int k = 0; k < 3; ++k) {
                const std::int32_t across = face.adjacent[k];
                if (_visibleMark[across] == _stamp)
                    continue;
                const Vec3d& a = _p[face.v[k]];
                const Vec3d& b = _p[face.v[(k + 1) % 3]];
                if (Vec3d::Cross(a - e, b - e).SqrMagnitude() <
                    SliverDistance * SliverDistance * (b - a).SqrMagnitude()) {
                    _visibleMark[across] = _stamp;
                    _visible.push_back(across);
                    PushNeighbours(across);
                    grown = true;
                }
                _horizon.push_back({face.v[k], face.v[(k + 1) % 3], across});
            }
        }
        if (!grown)
            return HorizonIsOneLoop();
        GrowVisible(e);
    }
    return false;
}

// Rounding can leave a face the eye does not see inside the faces it sees; the new faces would then overlap. The
// expansion is refused, and the eye, which lies within rounding of the hull, is dropped.
bool HullBuilder::HorizonIsOneLoop() {
    if (_horizon.size() < 3)
        return false;
    bool simple = true;
    for (std::size_t h = 0; h < _horizon.size(); ++h) {
        if (_edgeFrom[_horizon[h].from] != None)
            simple = false;
        _edgeFrom[_horizon[h].from] = std::int32_t(h);
    }
    std::size_t steps = 0;
    if (simple) {
        std::uint32_t at = _horizon[0].from;
        do {
            const std::int32_t h = _edgeFrom[at];
            if (h == None)
                break;
            at = _horizon[h].to;
            ++steps;
        } while (at != _horizon[0].from && steps <= _horizon.size());
        simple = at == _horizon[0].from && steps == _horizon.size();
    }
    for (const HorizonEdge& edge : _horizon)
        _edgeFrom[edge.from] = None;
    return simple;
}

void HullBuilder::Expand(std::uint32_t eye) {
    for (std::int32_t f : _visible) {
        _conflicts.TakeFace(f, eye);
        _faces[f].alive = false;
    }
    const std::size_t firstNew = _faces.size();
    const Vec3d& e = _p[eye];
    for (const HorizonEdge& edge : _horizon) {
        HullFace face;
        face.v = {eye, edge.from, edge.to};
        face.normal = Vec3d::Cross(_p[edge.from] - e, _p[edge.to] - e).Normalized();
        face.dist = Vec3d::Dot(face.normal, e);
        face.adjacent[1] = edge.across;
        HullFace& across = _faces[edge.across];
        for (int k = 0; k < 3; ++k)
            if (across.v[k] == edge.to && across.v[(k + 1) % 3] == edge.from)
                across.adjacent[k] = std::int32_t(_faces.size());
        _edgeFrom[edge.from] = std::int32_t(_faces.size());
        _faceTo[edge.to] = std::int32_t(_faces.size());
        _faces.push_back(face);
    }
    // Around the eye, the face across eye -> a is the one that ends at a, and across b -> eye the one that starts at b.
    for (std::size_t f = firstNew; f < _faces.size(); ++f) {
        HullFace& face = _faces[f];
        face.adjacent[0] = _faceTo[face.v[1]];
        face.adjacent[2] = _edgeFrom[face.v[2]];
    }
    for (const HorizonEdge& edge : _horizon)
        _edgeFrom[edge.from] = _faceTo[edge.to] = None;
    _conflicts.Distribute(_faces, firstNew, OutsideTolerance);
}

void HullBuilder::Extract(std::vector<Vec3d>& hullVerts, std::vector<std::uint32_t>& hullTris) {
    _outputIndex.assign(_p.size(), None);
    for (const HullFace& face : _faces) {
        if (!face.alive)
            continue;
        for (std::uint32_t v : face.v) {
            if (_outputIndex[v] == None) {
                _outputIndex[v] = std::int32_t(hullVerts.size());
                hullVerts.push_back(_p[v]);
            }
            hullTris.push_back(std::uint32_t(_outputIndex[v]));
        }
    }
}

void HullBuilder::Fallback(std::span<const Vec3d> points, std::vector<Vec3d>& hullVerts,
                           std::vector<std::uint32_t>& hullTris) {
    for (const Vec3d& p : points) {
        const bool known = std::any_of(hullVerts.begin(), hullVerts.end(),
                                       [&](const Vec3d& kept) { return Vec3d::SqrDistance(kept, p) < ZeroSqrLength; });
        if (!known)
            hullVerts.push_back(p);
    }
    for (std::uint32_t k = 1; k + 1 < hullVerts.size(); ++k)
        hullTris.insert(hullTris.end(), {0, k, k + 1});
}

void HullBuilder::Build(std::span<const Vec3d> points, std::vector<Vec3d>& hullVerts,
                        std::vector<std::uint32_t>& hullTris) {
    hullVerts.clear();
    hullTris.clear();
    _p = points;
    std::array<std::uint32_t, 4> tetra{};
    if (points.size() < 4 || !FindTetrahedron(tetra)) {
        Fallback(points, hullVerts, hullTris);
        return;
    }
    _faces.clear();
    _edgeFrom.assign(points.size(), None);
    _faceTo.assign(points.size(), None);
    if (_stamp > LastStamp) {
        _stamp = 0;
        std::fill(_visibleMark.begin(), _visibleMark.end(), 0);
    }
    AddTetrahedron(tetra);
    _conflicts.Start(points, tetra);
    _conflicts.Distribute(_faces, 0, OutsideTolerance);
    // Orphans only ever go to new faces, which come later in the list, so the first face with conflicts never moves
    // back: the scan resumes where it stopped.
    for (std::size_t cursor = 0; cursor < _faces.size();) {
        const auto face = std::int32_t(cursor);
        if (!_faces[cursor].alive || _conflicts.Empty(face)) {
            ++cursor;
            continue;
        }
        if (_visibleMark.size() < _faces.size() * 2 + 8)
            _visibleMark.resize(_faces.size() * 2 + 8, 0);
        const std::uint32_t eye = _conflicts.Eye(face);
        if (FindHorizon(face, eye))
            Expand(eye);
        else
            _conflicts.DropEye(face, _faces[cursor]);
    }
    Extract(hullVerts, hullTris);
}

} // namespace Qorvex::Decomp
