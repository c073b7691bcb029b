#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <span>

namespace Engine {

/// What a component draws its preview with; see Component::OnDrawSelected.
class DebugDraw {
public:
    enum class Style { Wire, Filled };

    /// Applied to every shape drawn after it is set.
    Mat4 matrix;
    Color color = Colors::White;

    virtual void Line(Vec3 from, Vec3 to) = 0;
    virtual void Cube(Vec3 center, Vec3 size, Style style) = 0;
    virtual void Sphere(Vec3 center, float radius, Style style) = 0;
    virtual void Triangles(std::span<const Vec3> positions, std::span<const std::uint32_t> indices, Style style) = 0;

protected:
    ~DebugDraw() = default;
};

} // namespace Engine
