/*
 * Turns scenery triangles into a volume of darkening values. The constructor fits the grid to the
 * area, AddTriangle sets the cells it touches to 1, Blur spreads those marks in place, and ToBytes
 * scales the result to bytes. All triangles must be added before Blur, since a later mark would
 * overwrite a blurred value with a full 1.
 */
#include "engine/render/OccupancyGrid.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {

namespace {

/// Sides of the cells, at least.
constexpr float OcclusionCell = 0.2F;
constexpr int MaxOcclusionCells = 192;
/// Cells left empty round the volume, beyond the filter's reach of two: lookups outside the volume repeat its edge,
/// which must then darken nothing.
constexpr int BorderCells = 3;
/// Cells of the box filter, applied twice for a soft fall-off.
constexpr int OcclusionBlur = 1;
/// Occupancy to darkening: a corner, where two surfaces meet, comes out at about half.
constexpr float OcclusionGain = 3.5F;

} // namespace

OccupancyGrid::OccupancyGrid(const Bounds& area) {
    const Vec3 size = area.Size();
    // The border takes 6 of the 192 cells, leaving 186: an area up to 37.2 long keeps cells of
    // 0.2, while one of 93 gets cells of 0.5.
    _cell = std::max(OcclusionCell, std::max({size.x, size.y, size.z}) / (MaxOcclusionCells - 2 * BorderCells));
    _origin = area.min - Vec3{_cell * BorderCells};
    // The extra cell takes points that lie exactly on the far face. A side of 10 with cells of 0.2
    // gives 50 + 1 + 6 = 57.
    _count = glm::clamp(glm::ivec3(glm::ceil(size / _cell)) + 1 + 2 * BorderCells, glm::ivec3(1),
                        glm::ivec3(MaxOcclusionCells));
    _cells.assign(std::size_t(_count.x) * _count.y * _count.z, 0.F);
}

Mat4 OccupancyGrid::WorldToTexture() const {
    const Vec3 extent = Vec3(_count) * _cell;
    // The translation applies first, so the grid's origin lands on 0 and its far corner on 1.
    return glm::scale(Mat4{1}, 1.F / extent) * glm::translate(Mat4{1}, -_origin);
}

void OccupancyGrid::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
    // Samples are half a cell apart or closer, until the cap of 4096 steps. A longest edge of 1
    // with cells of 0.2 takes 10 steps, hence 66 samples.
    const int steps = std::clamp(int(std::ceil(longest / (_cell * 0.5F))), 1, 4096);
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; i + j <= steps; ++j) {
            const float u = float(i) / float(steps);
            const float v = float(j) / float(steps);
            Mark(a + (b - a) * u + (c - a) * v);
        }
}

void OccupancyGrid::Blur() {
    for (int pass = 0; pass < 2; ++pass)
        for (int axis = 0; axis < 3; ++axis)
            BlurAlong(axis);
}

std::vector<std::uint8_t> OccupancyGrid::ToBytes() const {
    std::vector<std::uint8_t> bytes(_cells.size());
    // Beside a wide flat surface one cell thick, Blur leaves 2/9, which becomes 0.78 and then 198.
    // Above about 0.29 the clamp holds the byte at 255.
    for (std::size_t i = 0; i < _cells.size(); ++i)
        bytes[i] = std::uint8_t(std::lround(Clamp01(_cells[i] * OcclusionGain) * 255));
    return bytes;
}

std::size_t OccupancyGrid::Index(glm::ivec3 cell) const {
    return (std::size_t(cell.z) * _count.y + std::size_t(cell.y)) * _count.x + std::size_t(cell.x);
}

void OccupancyGrid::Mark(Vec3 point) {
    // Flooring keeps points just below the origin at -1, to be rejected; a plain cast would pull
    // them into cell 0.
    const glm::ivec3 cell = glm::ivec3(glm::floor((point - _origin) / _cell));
    if (glm::all(glm::greaterThanEqual(cell, glm::ivec3(0))) && glm::all(glm::lessThan(cell, _count)))
        _cells[Index(cell)] = 1;
}

void OccupancyGrid::BlurAlong(int axis) {
    const int length = _count[axis];
    // The divisor stays the same at the ends of a line, so cells beyond the grid count as empty.
    const float weight = 1.F / float(2 * OcclusionBlur + 1);
    // Holds the line's old values, since writing back into the cells would otherwise feed blurred
    // values into the next sum.
    std::vector<float> line(static_cast<std::size_t>(length));
    glm::ivec3 other = _count;
    // With this axis cut to one cell, the loops visit each line along it once.
    other[axis] = 1;
    for (int z = 0; z < other.z; ++z)
        for (int y = 0; y < other.y; ++y)
            for (int x = 0; x < other.x; ++x) {
                glm::ivec3 cell{x, y, z};
                for (int i = 0; i < length; ++i) {
                    cell[axis] = i;
                    line[std::size_t(i)] = _cells[Index(cell)];
                }
                for (int i = 0; i < length; ++i) {
                    float sum = 0;
                    for (int k = std::max(i - OcclusionBlur, 0); k <= std::min(i + OcclusionBlur, length - 1); ++k)
                        sum += line[std::size_t(k)];
                    cell[axis] = i;
                    _cells[Index(cell)] = sum * weight;
                }
            }
}

} // namespace Engine
