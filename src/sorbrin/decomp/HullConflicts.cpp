#include "sorbrin/decomp/HullConflicts.h"

#include <algorithm>
#include <cstring>

namespace Qorvex::Decomp {

namespace {

// The buffer is compacted once the lists of dead faces take more than this share of it, plus a floor that keeps
// small hulls from compacting at all.
constexpr std::size_t CompactFactor = 2;
constexpr std::size_t CompactFloor = 4096;

// Two lanes of doubles or of 64-bit integers, as the target's vector unit holds them.
using Pair = double __attribute__((vector_size(16)));
using IndexPair = std::int64_t __attribute__((vector_size(16)));

template <typename Lanes, typename T>
Lanes Load(const T* values) {
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof(lanes));
    return lanes;
}

template <typename Lanes, typename T>
void Store(T* values, Lanes lanes) {
    std::memcpy(values, &lanes, sizeof(lanes));
}

// Room for `count` values, keeping those already there. The buffers only grow, so that a thread's later hulls
// allocate nothing and nothing is cleared that is about to be written.
template <typename T>
T* Room(std::vector<T>& values, std::size_t count) {
    if (values.size() < count)
        values.resize(std::max(count, values.size() * 2));
    return values.data();
}

} // namespace

void HullConflicts::Clear() {
    _used = 0;
    _listed = 0;
    _orphans = 0;
    _begin.clear();
    _end.clear();
    _eye.clear();
}

void HullConflicts::AddOrphan(std::uint32_t point, const Vec3d& position) {
    const std::size_t at = _orphans++;
    Room(_x, _orphans)[at] = position.x;
    Room(_y, _orphans)[at] = position.y;
    Room(_z, _orphans)[at] = position.z;
    Room(_point, _orphans)[at] = point;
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
        const Entry& entry = _entries[at];
        if (entry.point == keep)
            continue;
        x[_orphans] = entry.position.x;
        y[_orphans] = entry.position.y;
        z[_orphans] = entry.position.z;
        point[_orphans++] = entry.point;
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

    Entry* entries = Room(_entries, _used + _orphans);
    for (std::size_t i = 0; i < _orphans; ++i) {
        const auto slot = std::size_t(bestFace[i] - none);
        const std::uint32_t at = cursor[slot]++;
        entries[at] = {{_x[i], _y[i], _z[i]}, _best[i], _point[i]};
        const bool higher = _best[i] > eyeHeight[slot];
        eyeHeight[slot] = higher ? _best[i] : eyeHeight[slot];
        eyeAt[slot] = higher ? at : eyeAt[slot];
    }
    _begin.resize(faces.size(), 0);
    _end.resize(faces.size(), 0);
    _eye.resize(faces.size(), 0);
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
    const double* x = Room(_x, padded);
    const double* y = Room(_y, padded);
    const double* z = Room(_z, padded);
    double* best = Room(_best, padded);
    std::int64_t* bestFace = Room(_bestFace, padded);
    std::fill_n(best, padded, outside);
    std::fill_n(bestFace, padded, std::int64_t(firstFace) - 1);
    // Face by face over all orphans: the inner loop reads the orphans in order and has no branch to mispredict.
    for (std::size_t f = firstFace; f < faces.size(); ++f) {
        const Vec3d n = faces[f].normal;
        const Pair nx = {n.x, n.x}, ny = {n.y, n.y}, nz = {n.z, n.z}, d = {faces[f].dist, faces[f].dist};
        const IndexPair id = {std::int64_t(f), std::int64_t(f)};
        for (std::size_t i = 0; i < padded; i += 2) {
            // The same sum, in the same order, as HullFace::Height: the hull does not depend on how it was reached.
            const Pair h = nx * Load<Pair>(x + i) + ny * Load<Pair>(y + i) + nz * Load<Pair>(z + i) - d;
            const Pair was = Load<Pair>(best + i);
            const IndexPair above = h > was;
            Store(best + i, above ? h : was);
            Store(bestFace + i, above ? id : Load<IndexPair>(bestFace + i));
        }
    }
}

void HullConflicts::DropEye(std::int32_t face) {
    std::copy(_entries.begin() + _eye[face] + 1, _entries.begin() + _end[face], _entries.begin() + _eye[face]);
    --_end[face];
    --_listed;
    _eye[face] = FirstHighest(_begin[face], _end[face]);
}

std::uint32_t HullConflicts::FirstHighest(std::uint32_t begin, std::uint32_t end) const {
    std::uint32_t eye = begin;
    for (std::uint32_t at = begin + 1; at < end; ++at)
        if (_entries[at].height > _entries[eye].height)
            eye = at;
    return eye;
}

// Moves the live lists to the front of the spare buffer, in face order, and makes it the main one.
void HullConflicts::Compact() {
    Entry* spare = Room(_spare, _listed);
    std::uint32_t used = 0;
    for (std::size_t f = 0; f < _begin.size(); ++f) {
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
