#include "sorbrin/decomp/HullConflicts.h"

#include "sorbrin/decomp/Lanes.h"

#include <algorithm>
#include <array>

namespace Qorvex::Decomp {

namespace {

// The buffer is compacted once the lists of dead faces take more than this share of it, plus a floor that keeps
// small hulls from compacting at all.
constexpr std::size_t CompactFactor = 2;
constexpr std::size_t CompactFloor = 4096;

// How many faces one pass over the orphans compares with.
constexpr std::size_t FacesPerRound = 4;

// The queued orphans' coordinates, best heights and faces, as Distribute works on them.
struct Orphans {
    const double* x;
    const double* y;
    const double* z;
    double* best;
    std::int64_t* bestFace;
    std::size_t count;
};

// Keeps, for every orphan, the highest of its best height so far and its heights above faces[0, Count), and which
// face that was; ties keep the earlier face. Faces are taken a few at a time so that the orphans are read and written
// once for all of them. The first round compares with `outside` instead of reading the best so far, so that nothing
// has to be filled in first.
template <bool First, std::size_t Count>
void CompareWithFaces(const Orphans& orphans, const HullFace* faces, std::int64_t firstId, std::int64_t noFace,
                      double outsideHeight) {
    std::array<DoubleLanes, Count> nx, ny, nz, d;
    std::array<IndexLanes, Count> id;
    for (std::size_t k = 0; k < Count; ++k) {
        const Vec3d n = faces[k].normal;
        nx[k] = DoubleLanes{n.x, n.x};
        ny[k] = DoubleLanes{n.y, n.y};
        nz[k] = DoubleLanes{n.z, n.z};
        d[k] = DoubleLanes{faces[k].dist, faces[k].dist};
        id[k] = IndexLanes{firstId + std::int64_t(k), firstId + std::int64_t(k)};
    }
    for (std::size_t i = 0; i < orphans.count; i += 2) {
        const DoubleLanes x = LoadLanes<DoubleLanes>(orphans.x + i), y = LoadLanes<DoubleLanes>(orphans.y + i),
                          z = LoadLanes<DoubleLanes>(orphans.z + i);
        DoubleLanes best = First ? DoubleLanes{outsideHeight, outsideHeight} : LoadLanes<DoubleLanes>(orphans.best + i);
        IndexLanes bestFace = First ? IndexLanes{noFace, noFace} : LoadLanes<IndexLanes>(orphans.bestFace + i);
        for (std::size_t k = 0; k < Count; ++k) {
            // The same sum, in the same order, as HullFace::Height: the hull does not depend on how it was reached.
            const DoubleLanes h = nx[k] * x + ny[k] * y + nz[k] * z - d[k];
            const IndexLanes above = h > best;
            best = above ? h : best;
            bestFace = above ? id[k] : bestFace;
        }
        StoreLanes(orphans.best + i, best);
        StoreLanes(orphans.bestFace + i, bestFace);
    }
}

// Compares the orphans with faces[first, first + FacesPerRound), or with as many as there are.
template <bool First>
void CompareWithRound(const Orphans& orphans, std::span<const HullFace> faces, std::size_t first, std::int64_t none,
                      double outside) {
    const HullFace* round = faces.data() + first;
    const auto id = std::int64_t(first);
    switch (std::min(faces.size() - first, FacesPerRound)) {
    case 1: CompareWithFaces<First, 1>(orphans, round, id, none, outside); break;
    case 2: CompareWithFaces<First, 2>(orphans, round, id, none, outside); break;
    case 3: CompareWithFaces<First, 3>(orphans, round, id, none, outside); break;
    default: CompareWithFaces<First, FacesPerRound>(orphans, round, id, none, outside); break;
    }
}

// Room for `count` values, keeping those already there. The buffers only grow, so that a thread's later hulls
// allocate nothing and nothing is cleared that is about to be written.
template <typename T>
void Grow(std::vector<T>& values, std::size_t count) {
    values.resize(std::max(count, values.size() * 2));
}

template <typename T>
T* Room(std::vector<T>& values, std::size_t count) {
    if (values.size() < count) [[unlikely]]
        Grow(values, count);
    return values.data();
}

} // namespace

void HullConflicts::Start(std::span<const Vec3d> points, const std::array<std::uint32_t, 4>& corners) {
    _points = points;
    _used = 0;
    _listed = 0;
    _faceCount = 0;
    _firstListed = 0;
    double* x = Room(_x, points.size());
    double* y = Room(_y, points.size());
    double* z = Room(_z, points.size());
    std::uint32_t* point = Room(_point, points.size());
    _orphans = 0;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        if (i == corners[0] || i == corners[1] || i == corners[2] || i == corners[3])
            continue;
        x[_orphans] = points[i].x;
        y[_orphans] = points[i].y;
        z[_orphans] = points[i].z;
        point[_orphans++] = i;
    }
}

void HullConflicts::TakeFace(std::int32_t face, std::uint32_t keep) {
    if (Empty(face))
        return;
    const std::size_t most = _orphans + (_end[face] - _begin[face]);
    double* x = Room(_x, most);
    double* y = Room(_y, most);
    double* z = Room(_z, most);
    std::uint32_t* point = Room(_point, most);
    for (std::uint32_t at = _begin[face]; at < _end[face]; ++at) {
        const std::uint32_t entry = _entries[at];
        if (entry == keep)
            continue;
        const Vec3d& position = _points[entry];
        x[_orphans] = position.x;
        y[_orphans] = position.y;
        z[_orphans] = position.z;
        point[_orphans++] = entry;
    }
    _listed -= _end[face] - _begin[face];
    _begin[face] = _end[face] = 0;
}

void HullConflicts::Distribute(std::span<const HullFace> faces, std::size_t firstFace, double outside) {
    FindBestFaces(faces, firstFace, outside);
    // Slot 0 counts the orphans that lie inside, slot s the ones above face firstFace + s - 1. The inside ones are
    // written too, past the lists' end where the next round overwrites them: that costs less than a branch that
    // guesses wrong half the time.
    const std::size_t slots = faces.size() - firstFace + 1;
    std::uint32_t* cursor = Room(_cursor, slots);
    std::uint32_t* eyeAt = Room(_eyeAt, slots);
    double* eyeHeight = Room(_eyeHeight, slots);
    std::fill_n(cursor, slots, 0);
    std::fill_n(eyeHeight, slots, outside);
    const std::int64_t* bestFace = _bestFace.data();
    const std::int64_t none = std::int64_t(firstFace) - 1;
    for (std::size_t i = 0; i < _orphans; ++i)
        ++cursor[bestFace[i] - none];
    const std::size_t placed = _orphans - cursor[0];
    if (_used > CompactFactor * _listed + CompactFloor)
        Compact();
    auto start = std::uint32_t(_used);
    for (std::size_t slot = 1; slot < slots; ++slot) {
        const std::uint32_t size = cursor[slot];
        cursor[slot] = eyeAt[slot] = start;
        start += size;
    }
    cursor[0] = start;

    std::uint32_t* entries = Room(_entries, _used + _orphans);
    for (std::size_t i = 0; i < _orphans; ++i) {
        const auto slot = std::size_t(bestFace[i] - none);
        const std::uint32_t at = cursor[slot]++;
        entries[at] = _point[i];
        const bool higher = _best[i] > eyeHeight[slot];
        eyeHeight[slot] = higher ? _best[i] : eyeHeight[slot];
        eyeAt[slot] = higher ? at : eyeAt[slot];
    }
    Room(_begin, faces.size());
    Room(_end, faces.size());
    Room(_eye, faces.size());
    _faceCount = faces.size();
    auto begin = std::uint32_t(_used);
    for (std::size_t f = firstFace; f < faces.size(); ++f) {
        const std::size_t slot = f - firstFace + 1;
        _begin[f] = begin;
        _end[f] = begin = cursor[slot];
        _eye[f] = eyeAt[slot];
    }
    _used += placed;
    _listed += placed;
    _orphans = 0;
}

void HullConflicts::FindBestFaces(std::span<const HullFace> faces, std::size_t firstFace, double outside) {
    // Two orphans a step; the padding orphan at the end of an odd count is never placed. An orphan above no face
    // keeps firstFace - 1, which names no new face.
    const std::size_t padded = _orphans + _orphans % 2;
    const Orphans orphans{Room(_x, padded),    Room(_y, padded),        Room(_z, padded),
                          Room(_best, padded), Room(_bestFace, padded), padded};
    const auto none = std::int64_t(firstFace) - 1;
    if (firstFace == faces.size()) {
        std::fill_n(orphans.bestFace, padded, none);
        return;
    }
    for (std::size_t f = firstFace; f < faces.size(); f += FacesPerRound) {
        if (f == firstFace)
            CompareWithRound<true>(orphans, faces, f, none, outside);
        else
            CompareWithRound<false>(orphans, faces, f, none, outside);
    }
}

void HullConflicts::DropEye(std::int32_t index, const HullFace& face) {
    const auto at = std::ptrdiff_t(_eye[index]);
    std::copy(_entries.begin() + at + 1, _entries.begin() + _end[index], _entries.begin() + at);
    --_end[index];
    --_listed;
    // Heights are not kept; the face gives the same values as when the points were placed.
    std::uint32_t eye = _begin[index];
    double highest = -1;
    for (std::uint32_t next = _begin[index]; next < _end[index]; ++next) {
        const double height = face.Height(_points[_entries[next]]);
        if (height > highest) {
            highest = height;
            eye = next;
        }
    }
    _eye[index] = eye;
}

// Moves the live lists to the front of the spare buffer, in face order, and makes it the main one.
void HullConflicts::Compact() {
    std::uint32_t* spare = Room(_spare, _listed);
    std::uint32_t used = 0;
    // Lists only ever go to new faces, so a face before the first listed one stays empty for good.
    while (_firstListed < _faceCount && _begin[_firstListed] == _end[_firstListed])
        ++_firstListed;
    for (std::size_t f = _firstListed; f < _faceCount; ++f) {
        if (_begin[f] == _end[f])
            continue;
        std::copy(_entries.begin() + _begin[f], _entries.begin() + _end[f], spare + used);
        _eye[f] = _eye[f] - _begin[f] + used;
        _end[f] = used + (_end[f] - _begin[f]);
        _begin[f] = used;
        used = _end[f];
    }
    std::swap(_entries, _spare);
    _used = used;
}

} // namespace Qorvex::Decomp
