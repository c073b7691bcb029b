#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <functional>
#include <span>
#include <unordered_map>

namespace Engine {

/// A mesh's buffers on the GPU. Positions and normals sit apart from the rest, so that a skinned mesh rewrites only
/// those.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint geometry = 0;
    GLuint surface = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    GLsizei vertexCount = 0;
    std::uint32_t revision = 0;
};

/// The GPU copies of meshes and textures, made on first use and sent again when changed. Copies of meshes and
/// textures that are gone are freed at the end of each frame.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// The mesh's buffers, sent again if it changed.
    const GpuMesh& Mesh(const MeshPtr& mesh);
    /// Fills the positions and normals of a mesh in a pose.
    using SkinFunction = std::function<void(std::vector<Vec3>& positions, std::vector<Vec3>& normals)>;
    /// Buffers owned by `owner` for a mesh that `skin` bends; it is called only when `pose` differs from the last.
    const GpuMesh& Skinned(const void* owner, const Engine::Mesh& mesh, std::uint64_t pose, const SkinFunction& skin);
    /// The texture's GL name, with its changed area sent; white for null.
    GLuint Texture(const TexturePtr& texture);
    /// A 1x1 white texture, for materials without one.
    GLuint White() const { return _white; }

    /// Frees what belonged to meshes, textures and owners that no longer exist or were not used for a while.
    void Collect(std::uint64_t frame);

private:
    struct MeshEntry {
        std::weak_ptr<const Engine::Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Engine::Texture> source;
        GLuint name = 0;
        Int2 size{0};
    };
    struct SkinnedEntry {
        GpuMesh gpu;
        const Engine::Mesh* mesh = nullptr;
        std::uint64_t pose = 0;
        std::uint64_t lastUsed = 0;
    };

    static void Upload(GpuMesh& gpu, const Engine::Mesh& mesh, std::span<const Vec3> positions,
                       std::span<const Vec3> normals, GLenum geometryUsage);
    static void Free(GpuMesh& gpu);
    static void UploadTexture(TextureEntry& entry, Engine::Texture& texture);

    std::unordered_map<const Engine::Mesh*, MeshEntry> _meshes;
    std::unordered_map<const Engine::Texture*, TextureEntry> _textures;
    std::unordered_map<const void*, SkinnedEntry> _skinned;
    std::uint64_t _frame = 0;
    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    GLuint _white = 0;
};

} // namespace Engine
