/*
 * Keeps the list of enabled renderers, works out their bounds in the world and skins meshes on the
 * CPU. The skinned paths all end in Skin, which differs by target: the identity leaves vertices in
 * the world, while the bakes undo the object's position and rotation. Skin and BoneMatrices use
 * the mesh unchecked, so each caller deals with a null mesh first.
 */
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

constexpr float MinWeight = 1e-6F;

} // namespace

namespace {

std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

std::span<Renderer* const> Renderer::AllEnabled() {
    // This is a view of the live list: enabling or disabling a renderer while walking it can
    // invalidate the span.
    return EnabledRenderers();
}

void Renderer::OnEnable() {
    EnabledRenderers().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(EnabledRenderers(), this);
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)) {
    materials.push_back(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh)
        return Bounds::FromCenterSize(Object().Position(), {});
    // The box is cached in mesh space, so moving the object costs no new pass over the vertices.
    // Positions edited without MarkChanged keep the old box.
    if (_boundsMesh != mesh.get() || _boundsRevision != mesh->Revision()) {
        _meshBounds = mesh->ComputeBounds();
        _boundsMesh = mesh.get();
        _boundsRevision = mesh->Revision();
    }
    return _meshBounds.Transformed(Object().LocalToWorld());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!mesh)
        return Bounds::FromCenterSize(Object().Position(), {});
    std::vector<Vec3> positions;
    // Skins every vertex on each call; BoneBounds is the cheap estimate.
    Skin(Mat4{1}, positions, nullptr);
    Bounds bounds;
    for (const Vec3& position : positions)
        bounds.Encapsulate(position);
    return bounds;
}

void SkinnedMeshRenderer::Bake(Mesh& baked) const {
    if (!mesh) {
        baked = Mesh{};
        return;
    }
    // Only position and rotation are undone, so the object's scale stays in the baked vertices and
    // must not be applied again.
    Skin(glm::inverse(Compose(Object().Position(), Object().Rotation())), baked.positions, &baked.normals);
    baked.name = mesh->name;
    baked.uvs = mesh->uvs;
    baked.colors = mesh->colors;
    baked.indices = mesh->indices;
    baked.subMeshes = mesh->subMeshes;
    // The pose is already in the vertices; bone data left here could apply it a second time.
    baked.boneWeights.clear();
    baked.bindPoses.clear();
    baked.MarkChanged();
}

void SkinnedMeshRenderer::BakePositions(std::vector<Vec3>& positions) const {
    if (!mesh) {
        positions.clear();
        return;
    }
    Skin(glm::inverse(Compose(Object().Position(), Object().Rotation())), positions, nullptr);
}

void SkinnedMeshRenderer::SkinInWorld(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const {
    if (!mesh) {
        positions.clear();
        normals.clear();
        return;
    }
    Skin(Mat4{1}, positions, &normals);
}

// Hashes the raw bits of the object's and the bones' matrices, so an unchanged pose gives the same
// value. The mesh is not mixed in, and swapping it does not show.
std::uint64_t SkinnedMeshRenderer::PoseSignature() const {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const auto mix = [&](const Mat4& matrix) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(&matrix[0][0]);
        for (std::size_t i = 0; i < sizeof(Mat4) / sizeof(std::uint32_t); ++i)
            hash = (hash ^ words[i]) * 0x100000001B3ULL;
    };
    mix(Object().LocalToWorld());
    for (const Handle<SceneObject>& bone : bones)
        if (const SceneObject* object = bone.Get())
            mix(object->LocalToWorld());
        else
            hash = (hash ^ 1) * 0x100000001B3ULL;
    return hash;
}

// Boxes the joints, not the skin, so the margin has to cover how far the surface reaches beyond
// them.
Bounds SkinnedMeshRenderer::BoneBounds(float margin) const {
    Bounds bounds;
    bounds.Encapsulate(Object().Position());
    for (const Handle<SceneObject>& bone : bones)
        if (const SceneObject* object = bone.Get())
            bounds.Encapsulate(object->Position());
    return {bounds.min - Vec3{margin}, bounds.max + Vec3{margin}};
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<Mat4>& matrices) const {
    const Mat4& own = Object().LocalToWorld();
    matrices.resize(mesh->bindPoses.size());
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        const SceneObject* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // The bind pose takes a vertex from mesh space to the bone's space, and the bone's matrix
        // takes it on to the world. A missing bone follows the renderer's own object.
        matrices[i] = bone ? bone->LocalToWorld() * mesh->bindPoses[i] : own;
    }
}

void SkinnedMeshRenderer::Skin(const Mat4& toTarget, std::vector<Vec3>& positions, std::vector<Vec3>* normals) const {
    // The matrices go into a member reused between calls, so one renderer must not be skinned from
    // two threads at once.
    BoneMatrices(_boneMatrices);
    const std::size_t count = mesh->positions.size();
    positions.resize(count);
    if (normals)
        normals->resize(count);
    // Lists whose length does not match the positions count as absent: normals then point up, and
    // the mesh moves rigidly.
    const bool hasNormals = mesh->normals.size() == count;
    const bool isSkinned = mesh->boneWeights.size() == count && !_boneMatrices.empty();
    const Mat4 rigid = toTarget * Object().LocalToWorld();
    for (std::size_t v = 0; v < count; ++v) {
        Mat4 matrix = rigid;
        if (isSkinned) {
            const BoneWeights& weights = mesh->boneWeights[v];
            Mat4 blend{0};
            float total = 0;
            // Influences that are out of range are skipped and the rest scaled back to a sum of 1:
            // if 0.6 and 0.2 remain, the blend is divided by 0.8.
            for (std::size_t k = 0; k < weights.bones.size(); ++k)
                if (weights.weights[k] > 0 && weights.bones[k] < _boneMatrices.size()) {
                    blend += _boneMatrices[weights.bones[k]] * weights.weights[k];
                    total += weights.weights[k];
                }
            // A vertex whose bones are all out of range stays with the renderer rather than collapsing to the origin.
            if (total > MinWeight)
                matrix = toTarget * (blend * (1 / total));
        }
        positions[v] = TransformPoint(matrix, mesh->positions[v]);
        if (normals)
            (*normals)[v] = hasNormals ? Normalized(TransformVector(matrix, mesh->normals[v])) : Axis::Up;
    }
}

} // namespace Engine
