/*
 * Classifies the vertices of a mesh against a plane, hands each triangle whole to one of two
 * growing pieces or splits it between them, then caps both pieces and returns them if both are
 * large enough. The sides are computed first, because routing, splitting and the copying of
 * vertices all read them. Input vertices are copied into a piece on first use and cut points are
 * shared through a map, so neighbouring triangles keep common indices. The working buffers outlive
 * a call and are refilled at the start of the next.
 */
#include "sorbrin/decomp/MeshClipper.h"

#include "sorbrin/decomp/CutFaceCapper.h"
#include "sorbrin/decomp/ProfileScope.h"

#include <unordered_map>

namespace Qorvex::Decomp {

namespace {

constexpr std::int32_t None = -1;
constexpr std::size_t MinPieceVertices = 4;
// Twelve indices are 4 triangles, the fewest that can close a solid (a tetrahedron).
constexpr std::size_t MinPieceIndices = 12;

// One side's growing mesh.
struct Piece {
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    // Per piece vertex: whether it lies in the plane, so that the cap can find the open rim.
    std::vector<std::uint8_t> onPlane;
    // Per input vertex: its index in this piece, or None.
    std::vector<std::int32_t> fromInput;

    void Reset(std::size_t inputCount) {
        vertices.clear();
        triangles.clear();
        onPlane.clear();
        fromInput.assign(inputCount, None);
    }
    // Does not look for an equal position. Uniqueness rests on the callers: `fromInput` for input
    // vertices, `_cuts` for cut points.
    std::uint32_t Add(const Vec3d& p, bool inPlane) {
        vertices.push_back(p);
        onPlane.push_back(inPlane);
        return std::uint32_t(vertices.size() - 1);
    }
};

// A cut edge's point, as a vertex of each piece.
struct CutPoint {
    std::uint32_t pos = 0;
    std::uint32_t neg = 0;
};

class Clipper {
public:
    bool Run(const DecompMesh& mesh, const DecompPlane& plane, DecompMeshPtr& posMesh, DecompMeshPtr& negMesh);

private:
    std::uint32_t Vertex(Piece& piece, std::uint32_t input);
    const CutPoint& Cut(std::uint32_t from, std::uint32_t to);
    void Whole(Piece& piece, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2);
    void Split(const std::array<std::uint32_t, 3>& t, int lone);

    const DecompMesh* _mesh = nullptr;
    DecompPlane _plane;
    // Per input vertex: positive above the plane, negative below, 0 in it.
    std::vector<int> _side;
    Piece _pos;
    Piece _neg;
    std::unordered_map<std::uint64_t, CutPoint> _cuts;
};

// Copies on first use, so a piece holds no input vertex that its triangles don't need. A vertex in
// the plane can enter both pieces, with a separate index in each.
std::uint32_t Clipper::Vertex(Piece& piece, std::uint32_t input) {
    std::int32_t& index = piece.fromInput[input];
    if (index == None)
        index = std::int32_t(piece.Add(_mesh->vertices[input], _side[input] == 0));
    return std::uint32_t(index);
}

// The point is computed from the first end met towards the other, once per undirected edge.
const CutPoint& Clipper::Cut(std::uint32_t from, std::uint32_t to) {
    // The smaller index goes in the high half, so edges 7→3 and 3→7 both give (3 << 32) | 7 and
    // the two triangles on that edge get the same point.
    const std::uint64_t key = (std::uint64_t(std::min(from, to)) << 32) | std::max(from, to);
    auto [it, added] = _cuts.try_emplace(key);
    if (added) {
        double t = 0;
        const Vec3d p = _plane.IntersectSegment(_mesh->vertices[from], _mesh->vertices[to], t);
        it->second = {_pos.Add(p, true), _neg.Add(p, true)};
    }
    return it->second;
}

void Clipper::Whole(Piece& piece, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    const std::uint32_t a = Vertex(piece, i0), b = Vertex(piece, i1), c = Vertex(piece, i2);
    piece.triangles.insert(piece.triangles.end(), {a, b, c});
}

// `lone` is the corner alone on its side; the other two lie on the other side or in the plane. Every new triangle keeps
// the input's winding.
void Clipper::Split(const std::array<std::uint32_t, 3>& t, int lone) {
    const std::uint32_t l = t[lone], q = t[(lone + 1) % 3], r = t[(lone + 2) % 3];
    const bool lonePositive = _side[l] > 0;
    Piece& near = lonePositive ? _pos : _neg;
    Piece& far = lonePositive ? _neg : _pos;
    auto at = [&](const CutPoint& cut, const Piece& piece) { return &piece == &_pos ? cut.pos : cut.neg; };
    const std::uint32_t vl = Vertex(near, l);
    // Both other corners lie across the plane. With corners A, B, C, A alone, and cut points P on
    // AB and Q on AC, the near piece gets APQ and the far quad becomes PBQ and QBC.
    if (_side[q] != 0 && _side[r] != 0) {
        // This reference stays valid while the next call inserts, since an unordered_map doesn't
        // move its elements when it rehashes.
        const CutPoint& lq = Cut(l, q);
        const CutPoint& lr = Cut(l, r);
        near.triangles.insert(near.triangles.end(), {vl, at(lq, near), at(lr, near)});
        const std::uint32_t fq = Vertex(far, q), fr = Vertex(far, r);
        far.triangles.insert(far.triangles.end(), {at(lq, far), fq, at(lr, far), at(lr, far), fq, fr});
    } else if (_side[r] == 0) {
        // Only edge l-q crosses. Corner r lies in the plane and goes to both pieces, giving one
        // triangle on each side.
        const CutPoint& lq = Cut(l, q);
        const std::uint32_t nr = Vertex(near, r);
        near.triangles.insert(near.triangles.end(), {vl, at(lq, near), nr});
        const std::uint32_t fq = Vertex(far, q), fr = Vertex(far, r);
        far.triangles.insert(far.triangles.end(), {at(lq, far), fq, fr});
    } else {
        // The mirrored case: q lies in the plane and only edge l-r crosses.
        const CutPoint& lr = Cut(l, r);
        const std::uint32_t nq = Vertex(near, q);
        near.triangles.insert(near.triangles.end(), {vl, nq, at(lr, near)});
        const std::uint32_t fq = Vertex(far, q), fr = Vertex(far, r);
        far.triangles.insert(far.triangles.end(), {fq, fr, at(lr, far)});
    }
}

bool Clipper::Run(const DecompMesh& mesh, const DecompPlane& plane, DecompMeshPtr& posMesh, DecompMeshPtr& negMesh) {
    posMesh.reset();
    negMesh.reset();
    _mesh = &mesh;
    _plane = plane;
    const std::size_t n = mesh.vertices.size();
    _side.resize(n);
    int above = 0, below = 0;
    for (std::size_t i = 0; i < n; ++i) {
        _side[i] = plane.Side(mesh.vertices[i], MeshClipper::OnPlaneTolerance);
        above += _side[i] > 0;
        below += _side[i] < 0;
    }
    // Too little on one side can never make a piece of 4 vertices.
    if (above == 0 || below == 0)
        return false;
    _pos.Reset(n);
    _neg.Reset(n);
    _cuts.clear();
    const Vec3d normal = plane.Normal();
    for (std::size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
        const std::array<std::uint32_t, 3> t{mesh.triangles[k], mesh.triangles[k + 1], mesh.triangles[k + 2]};
        const std::array<int, 3> s{_side[t[0]], _side[t[1]], _side[t[2]]};
        const int positives = (s[0] > 0) + (s[1] > 0) + (s[2] > 0);
        const int negatives = (s[0] < 0) + (s[1] < 0) + (s[2] < 0);
        if (negatives == 0 && positives > 0) {
            Whole(_pos, t[0], t[1], t[2]);
        } else if (positives == 0 && negatives > 0) {
            Whole(_neg, t[0], t[1], t[2]);
        } else if (positives == 0) {
            // In the plane: it bounds the material on the side it faces away from.
            const Vec3d& p0 = mesh.vertices[t[0]];
            // Only the sign matters, so the normal stays unnormalised. A triangle without area
            // gives 0 and goes to the positive piece.
            const Vec3d facing = Vec3d::Cross(mesh.vertices[t[1]] - p0, mesh.vertices[t[2]] - p0);
            Whole(Vec3d::Dot(facing, normal) > 0 ? _neg : _pos, t[0], t[1], t[2]);
        } else {
            // Signs (-, +, +) make corner 0 the lone one. Signs (0, -, +) have one positive, so
            // corner 2 is lone and `Split` finds q in the plane.
            const int lonely = positives == 1 ? 1 : -1;
            int lone = 0;
            while (s[lone] != lonely)
                ++lone;
            Split(t, lone);
        }
    }
    // Caps come after the last triangle, when the rim is complete. Each cap faces out of its
    // piece: down for the part above the plane, up for the part below.
    CutFaceCapper::Cap(_pos.vertices, _pos.triangles, _pos.onPlane, -normal);
    CutFaceCapper::Cap(_neg.vertices, _neg.triangles, _neg.onPlane, normal);
    if (_pos.vertices.size() < MinPieceVertices || _pos.triangles.size() < MinPieceIndices ||
        _neg.vertices.size() < MinPieceVertices || _neg.triangles.size() < MinPieceIndices)
        return false;
    // Copied rather than moved, so the clipper keeps its buffers for the next run.
    posMesh = std::make_shared<DecompMesh>(_pos.vertices, _pos.triangles);
    negMesh = std::make_shared<DecompMesh>(_neg.vertices, _neg.triangles);
    return true;
}

} // namespace

bool MeshClipper::Clip(const DecompMesh& mesh, const DecompPlane& plane, DecompMeshPtr& posMesh,
                       DecompMeshPtr& negMesh) {
    const ProfileScope scope("MeshClipper.Clip");
    // One clipper per thread lets parallel clips run without a lock and reuse their buffers.
    thread_local Clipper clipper;
    return clipper.Run(mesh, plane, posMesh, negMesh);
}

} // namespace Qorvex::Decomp
