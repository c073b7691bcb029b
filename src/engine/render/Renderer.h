#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace Engine {

/// Base of the components that put something on screen. It is drawn while active and enabled.
class Renderer : public Component {
public:
    /// One for each sub-mesh; an empty slot draws nothing.
    std::vector<MaterialPtr> materials;
    /// Takes the place of every material's colour, for this renderer only.
    std::optional<Color> colorOverride;

    /// The box in the world around what is drawn. Up to date even while disabled.
    virtual Bounds WorldBounds() const = 0;
};

/// Draws a mesh as it is.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);

    MeshPtr mesh;

    Bounds WorldBounds() const override;
};

/// Draws a mesh bent by bones.
class SkinnedMeshRenderer final : public Renderer {
public:
    MeshPtr mesh;
    /// One for each of the mesh's bind poses.
    std::vector<Handle<SceneObject>> bones;

    Bounds WorldBounds() const override;
    /// Fills `baked` with the mesh in its present pose, relative to this object's position and rotation. Reuses the
    /// memory `baked` already has.
    void Bake(Mesh& baked) const;
    /// Like Bake, for the positions alone.
    void BakePositions(std::vector<Vec3>& positions) const;
};

} // namespace Engine
