#pragma once

#include "engine/core/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// The bones that move one vertex; the weights add up to 1.
struct BoneWeights {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Triangles, as plain data. A triangle (p0, p1, p2) faces along (p1 - p0) x (p2 - p0).
///
/// Each attribute list is either empty or as long as `positions`. A mesh can be made on any thread; it reaches the
/// GPU when first drawn. After changing one that is in use, call MarkChanged.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    /// Multiplied with the material's colour; white when empty.
    std::vector<Color32> colors;
    std::vector<BoneWeights> boneWeights;
    /// For each bone, from the mesh's space to that bone's space in the pose the mesh was modelled in.
    std::vector<Mat4> bindPoses;
    std::vector<std::uint32_t> indices;
    /// One for each material slot; empty stands for a single one over all indices.
    std::vector<SubMesh> subMeshes;
    /// False marks a mesh whose data is meant for drawing only; tools that read meshes refuse it.
    bool isReadable = true;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// The box around `positions`.
    Bounds ComputeBounds() const;
    /// Gives each vertex the area-weighted normal of the triangles that use it.
    void RecalculateNormals();
    /// Has the mesh sent to the GPU again.
    void MarkChanged();
    /// For the renderer: counts the calls to MarkChanged.
    std::uint32_t Revision() const { return _revision; }

private:
    std::uint32_t _revision = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

/// Shared meshes, centred on the origin.
namespace Primitives {
/// Sides of length 1.
const MeshPtr& Cube();
/// Diameter 1.
const MeshPtr& Sphere();
/// Diameter 1 and 2 tall, along Y.
const MeshPtr& Cylinder();
/// Sides of length 1 in the XY plane, facing +Z.
const MeshPtr& Quad();
} // namespace Primitives

} // namespace Engine
