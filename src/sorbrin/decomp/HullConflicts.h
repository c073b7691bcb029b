#pragma once

#include "sorbrin/decomp/HullFace.h"
#include "sorbrin/decomp/Vec3d.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Qorvex::Decomp {

/// The points still outside a growing hull, each listed under the face it lies farthest above.
///
/// The lists are point indices, end to end in one flat buffer, and each face's eye is found as its list is written, so
/// that no list is ever walked link by link or scanned again. Points are handed on in rounds: the points of the
/// faces that go are gathered as orphans, then shared out among the new faces a few faces at a time, two orphans a
/// step, with no branch on the way. The result is the same as placing one point after another.
class HullConflicts {
public:
    /// Forgets every list and takes `points` as the points that the lists index. Queues all of them but the four
    /// corners of the starting tetrahedron, in index order.
    void Start(std::span<const Vec3d> points, const std::array<std::uint32_t, 4>& corners);
    /// Queues every point listed under `face` except `keep` for the next Distribute, and empties the face's list.
    void TakeFace(std::int32_t face, std::uint32_t keep);
    /// Lists each queued point, in queue order, under the face of faces[firstFace...] it lies farthest above by
    /// more than `outside` (the first such face on ties); the others lie inside and are dropped.
    void Distribute(std::span<const HullFace> faces, std::size_t firstFace, double outside);

    /// Whether no point is listed under `face`.
    bool Empty(std::int32_t face) const { return _begin[face] == _end[face]; }
    /// The point farthest above `face` (the first listed on ties); the face's list must not be empty.
    std::uint32_t Eye(std::int32_t face) const { return _entries[_eye[face]]; }
    /// Removes the eye from the list of face `index`, keeping the others in order.
    void DropEye(std::int32_t index, const HullFace& face);

private:
    void FindBestFaces(std::span<const HullFace> faces, std::size_t firstFace, double outside);
    void Compact();

    std::span<const Vec3d> _points;
    // The lists fill _entries[0, _used); _spare takes them when they are compacted.
    std::vector<std::uint32_t> _entries;
    std::vector<std::uint32_t> _spare;
    std::size_t _used = 0;
    // Per face, for the first _faceCount faces: its list is _entries[_begin, _end), and _eye is the position of its
    // eye there.
    std::vector<std::uint32_t> _begin;
    std::vector<std::uint32_t> _end;
    std::vector<std::uint32_t> _eye;
    std::size_t _faceCount = 0;
    // No face before this one has a list, nor will have.
    std::size_t _firstListed = 0;
    // The number of points in all lists.
    std::size_t _listed = 0;
    // The queued orphans, one array per field, with their best height and face so far during Distribute. An odd
    // count is padded by one orphan that is never placed.
    std::size_t _orphans = 0;
    std::vector<double> _x;
    std::vector<double> _y;
    std::vector<double> _z;
    std::vector<std::uint32_t> _point;
    std::vector<double> _best;
    std::vector<std::int64_t> _bestFace;
    // Per new face during Distribute: where its next point goes, and its eye so far.
    std::vector<std::uint32_t> _cursor;
    std::vector<std::uint32_t> _eyeAt;
    std::vector<double> _eyeHeight;
};

} // namespace Qorvex::Decomp
