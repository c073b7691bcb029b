#pragma once

#include "engine/render/Overlay.h"
#include "engine/scene/DebugDraw.h"

namespace Engine {

/// Gathers the previews of the selected object as lines and blended triangles in the world.
class DebugDrawer final : public DebugDraw {
public:
    void Line(Vec3 from, Vec3 to) override;
    void Cube(Vec3 center, Vec3 size, Style style) override;
    void Sphere(Vec3 center, float radius, Style style) override;
    void Triangles(std::span<const Vec3> positions, std::span<const std::uint32_t> indices, Style style) override;

    /// Empties both lists and puts the matrix and colour back.
    void Clear();
    /// Pairs of indices, to be drawn as lines.
    const Overlay& Lines() const { return _lines; }
    /// Triangles, see-through.
    const Overlay& Filled() const { return _filled; }

private:
    std::uint32_t Add(Overlay& overlay, Vec3 position);

    Overlay _lines;
    Overlay _filled;
};

} // namespace Engine
