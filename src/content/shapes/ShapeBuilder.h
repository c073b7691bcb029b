#pragma once

#include "engine/render/Mesh.h"
#include "game/Prelude.h"

namespace Content {

/// How a shape's faces take their texture coordinates.
enum class Mapping {
    /// In metres along each face, so that tiled patterns keep their scale on any size of prop.
    Metres,
    /// Each shape spans the whole texture once.
    Unit,
};

/// Puts small solids with soft edges together into one mesh, each with its own placement and vertex colour. Props,
/// gear and the paint gun are made with it; the shapes are closed and face outward.
class ShapeBuilder {
public:
    /// Where the next shapes go, relative to the mesh.
    struct Frame {
        Vec3 position;
        Quat rotation;
    };

    explicit ShapeBuilder(std::string name);

    /// The placement and colour that the next shapes take.
    ShapeBuilder& At(Vec3 position, Quat rotation = {});
    ShapeBuilder& Tint(Color color);
    ShapeBuilder& Map(Mapping mapping);

    /// A box of `size` whose edges and corners are rounded by `bevel`; `segments` rows of faces per side.
    ShapeBuilder& RoundedBox(Vec3 size, float bevel, int segments = 4);
    /// An ellipsoid with those half-extents.
    ShapeBuilder& Ellipsoid(Vec3 radii, int segments = 16);
    /// A cylinder along Y, `height` tall, its rim rounded by `bevel`.
    ShapeBuilder& Cylinder(float radius, float height, float bevel = 0, int segments = 20);

    /// The mesh so far; the builder starts empty again.
    MeshPtr Finish();
    Mesh& Current() { return *_mesh; }

private:
    /// Adds a grid of (columns + 1) x (rows + 1) vertices from `point`, which gives the position and normal at each
    /// (u, v) in 0..1, as quads facing outward.
    template <class PointAt>
    void Grid(int columns, int rows, PointAt point);
    void Push(Vec3 position, Vec3 normal, Vec2 uv);

    MeshPtr _mesh;
    Frame _frame;
    Color32 _color{255, 255, 255, 255};
    Mapping _mapping = Mapping::Metres;
};

} // namespace Content
