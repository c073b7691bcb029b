#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <span>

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

    /// Every renderer that is enabled on an active object, in the order they were enabled.
    static std::span<Renderer* const> AllEnabled();

private:
    void OnEnable() final;
    void OnDisable() final;
};

/// Draws a mesh as it is.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);

    MeshPtr mesh;

    Bounds WorldBounds() const override;

private:
    /// The mesh's own bounds, kept until the mesh or its revision changes.
    mutable Bounds _meshBounds;
    mutable const Mesh* _boundsMesh = nullptr;
    mutable std::uint32_t _boundsRevision = 0;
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
    /// For the renderer: fills `positions` and `normals` with the mesh in its present pose, in the world. Skinning is
    /// done here once a pose rather than in a vertex shader: a software rasteriser runs those on one CPU thread too,
    /// and would skin again for every view that draws the mesh.
    void SkinInWorld(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const;
    /// For the renderer: a number that changes whenever the present pose does, so an unchanged one is skinned once.
    std::uint64_t PoseSignature() const;
    /// For the renderer: the box around the object and its bones, grown by `margin`. Much cheaper than WorldBounds.
    Bounds BoneBounds(float margin) const;

private:
    /// From the mesh's space to the world, for each bone in its present pose; the renderer's own matrix stands in for
    /// a bone that is gone.
    void BoneMatrices(std::vector<Mat4>& matrices) const;
    void Skin(const Mat4& toTarget, std::vector<Vec3>& positions, std::vector<Vec3>* normals) const;

    mutable std::vector<Mat4> _boneMatrices;
};

} // namespace Engine
