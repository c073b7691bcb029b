#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A grid of cells over a box, each holding how much surface lies around it: the darkening in corners and under
/// props, worked out once from the scenery's triangles.
class OccupancyGrid {
public:
    /// Cells of at least `OcclusionCell`, with an empty border all round.
    explicit OccupancyGrid(const Bounds& area);

    glm::ivec3 Count() const { return _count; }
    /// The side of a cell, in metres.
    float Cell() const { return _cell; }
    /// From the world to the volume's texture coordinates.
    Mat4 WorldToTexture() const;

    /// Marks every cell that the triangle passes through.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    /// Spreads the marks, so that each cell holds the share of surface around it.
    void Blur();
    /// The darkening of each cell, 0 for none, x fastest, then y, then z.
    std::vector<std::uint8_t> ToBytes() const;

private:
    std::size_t Index(glm::ivec3 cell) const;
    void Mark(Vec3 point);
    void BlurAlong(int axis);

    Vec3 _origin;
    float _cell = 0;
    glm::ivec3 _count{1};
    std::vector<float> _cells;
};

} // namespace Engine
