/*
 * Keeps GL copies of meshes and textures in step with their originals. Entries are found by
 * address; a weak pointer tells whether that address still holds the same object, and a revision
 * or changed area tells whether it must be sent again. Skinned meshes are kept per owner instead
 * and bent again when the pose value differs. Collect sets the frame number that Skinned stamps on
 * its entries, so it has to be called with a rising number for old ones to age out.
 */
#include "engine/render/GpuResources.h"

namespace Engine {

namespace {

/// Vertex attribute slots, shared by every shader.
enum Attribute : GLuint { PositionSlot, NormalSlot, UvSlot, ColorSlot };

// One vertex of the surface buffer. Upload describes it to GL as two floats and four bytes, so a
// change of field types needs the same change there.
struct SurfaceVertex {
    Vec2 uv;
    Color32 color;
};

/// A skinned renderer's buffers are kept this many frames after it was last drawn.
constexpr std::uint64_t SkinnedGrace = 120;

// Leaves the new texture bound, which callers rely on when they send the pixels next. Wrap and
// filter are set here alone, so later changes to the settings do not reach an existing texture.
GLuint MakeTexture(const TextureSettings& settings) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint wrap = settings.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Bilinear within the nearest mip level: blending two levels costs a software renderer more than it shows.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, settings.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    return name;
}

} // namespace

GpuResources::GpuResources() {
    _white = MakeTexture({});
    const Color32 white{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
}

GpuResources::~GpuResources() {
    for (auto& [mesh, entry] : _meshes)
        Free(entry.gpu);
    for (auto& [owner, entry] : _skinned)
        Free(entry.gpu);
    for (auto& [texture, entry] : _textures)
        glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &_white);
}

// `mesh` must not be null. The reference points into the map and holds until Collect erases the
// entry; adding other meshes does not move it.
const GpuMesh& GpuResources::Mesh(const MeshPtr& mesh) {
    MeshEntry& entry = _meshes[mesh.get()];
    // The same address may hold a new mesh once the old one is gone.
    if (entry.source.lock() != mesh) {
        Free(entry.gpu);
        entry = MeshEntry{mesh, {}};
        // A revision unlike the mesh's own forces the upload below: at revision 5 this stores 6,
        // and the upload then stores 5.
        entry.gpu.revision = mesh->Revision() + 1;
    }
    if (entry.gpu.revision != mesh->Revision()) {
        Upload(entry.gpu, *mesh, mesh->positions, mesh->normals, GL_STATIC_DRAW);
        entry.gpu.revision = mesh->Revision();
    }
    return entry.gpu;
}

const GpuMesh& GpuResources::Skinned(const void* owner, const Engine::Mesh& mesh, std::uint64_t pose,
                                     const SkinFunction& skin) {
    SkinnedEntry& entry = _skinned[owner];
    entry.lastUsed = _frame;
    const bool isSame = entry.mesh == &mesh && entry.gpu.revision == mesh.Revision() && entry.gpu.vertexArray;
    if (isSame && entry.pose == pose)
        return entry.gpu;
    // The scratch vectors are shared by all owners, so the next pose to be worked out overwrites
    // them.
    skin(_positions, _normals);
    entry.pose = pose;
    if (!isSame) {
        Free(entry.gpu);
        Upload(entry.gpu, mesh, _positions, _normals, GL_STREAM_DRAW);
        entry.mesh = &mesh;
        entry.gpu.revision = mesh.Revision();
        return entry.gpu;
    }
    // Only the geometry buffer is replaced; indices, UVs, colours and counts stay from the last
    // full upload. `skin` therefore has to give as many positions as it did then.
    std::vector<Vec3> interleaved(_positions.size() * 2);
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        interleaved[i * 2] = _positions[i];
        interleaved[i * 2 + 1] = i < _normals.size() ? _normals[i] : Axis::Up;
    }
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.geometry);
    // Orphaning the old storage lets the driver keep drawing from it while the new pose goes in.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(Vec3)), interleaved.data(), GL_STREAM_DRAW);
    return entry.gpu;
}

void GpuResources::Upload(GpuMesh& gpu, const Engine::Mesh& mesh, std::span<const Vec3> positions,
                          std::span<const Vec3> normals, GLenum geometryUsage) {
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.geometry);
        glGenBuffers(1, &gpu.surface);
        glGenBuffers(1, &gpu.indices);
    }
    // Positions set the vertex count. Normals, UVs and colours that run short are filled up with
    // up, zero and white.
    const std::size_t count = positions.size();
    std::vector<Vec3> geometry(count * 2);
    std::vector<SurfaceVertex> surface(count);
    for (std::size_t i = 0; i < count; ++i) {
        geometry[i * 2] = positions[i];
        geometry[i * 2 + 1] = i < normals.size() ? normals[i] : Axis::Up;
        surface[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
        surface[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255};
    }
    // Indices past the vertices would read outside the buffers.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // With 4 vertices, index 7 becomes 0, so the index count stays as it was.
    for (std::uint32_t index : mesh.indices)
        indices.push_back(index < count ? index : 0);

    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.geometry);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(geometry.size() * sizeof(Vec3)), geometry.data(), geometryUsage);
    glEnableVertexAttribArray(PositionSlot);
    glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3), nullptr);
    glEnableVertexAttribArray(NormalSlot);
    glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3),
                          reinterpret_cast<const void*>(sizeof(Vec3)));
    glBindBuffer(GL_ARRAY_BUFFER, gpu.surface);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(surface.size() * sizeof(SurfaceVertex)), surface.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(UvSlot);
    glVertexAttribPointer(UvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(SurfaceVertex), nullptr);
    glEnableVertexAttribArray(ColorSlot);
    glVertexAttribPointer(ColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SurfaceVertex),
                          reinterpret_cast<const void*>(offsetof(SurfaceVertex, color)));
    // The index buffer's binding is stored in the vertex array, so it is made while that is bound
    // and not undone before the vertex array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(indices.size());
    gpu.vertexCount = GLsizei(count);
}

// The vertex array stands for the whole set, as Upload makes all four names together. Zeroing the
// struct makes a second call do nothing.
void GpuResources::Free(GpuMesh& gpu) {
    if (!gpu.vertexArray)
        return;
    glDeleteVertexArrays(1, &gpu.vertexArray);
    const GLuint buffers[] = {gpu.geometry, gpu.surface, gpu.indices};
    glDeleteBuffers(3, buffers);
    gpu = {};
}

GLuint GpuResources::Texture(const TexturePtr& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return _white;
    TextureEntry& entry = _textures[texture.get()];
    if (entry.source.lock() != texture) {
        if (entry.name)
            glDeleteTextures(1, &entry.name);
        entry = TextureEntry{texture};
    }
    UploadTexture(entry, *texture);
    return entry.name;
}

void GpuResources::UploadTexture(TextureEntry& entry, Engine::Texture& texture) {
    const Bitmap& pixels = texture.Pixels();
    const Int2 size{pixels.width, pixels.height};
    const bool isNew = !entry.name || entry.size != size;
    PixelRect changed = texture.TakeChangedArea();
    if (isNew) {
        if (!entry.name)
            entry.name = MakeTexture(texture.Settings());
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
        entry.size = size;
        // The whole picture has been sent, so no part is left over; `isNew` alone brings on the
        // mipmaps.
        changed = {};
    } else if (!changed.IsEmpty()) {
        glBindTexture(GL_TEXTURE_2D, entry.name);
        // Source rows are as long as the full picture, not the changed part. In a picture 10 wide,
        // a change at (2, 3) starts at pixel 3 * 10 + 2 = 32, and its next row 10 pixels on.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, size.x);
        glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.width, changed.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, &pixels.pixels[std::size_t(changed.y) * size.x + std::size_t(changed.x)]);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // Works on the texture that the branch above bound; when neither branch ran, the condition is
    // false.
    if (texture.Settings().mipmaps && (isNew || !changed.IsEmpty()))
        glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuResources::Collect(std::uint64_t frame) {
    _frame = frame;
    for (auto entry = _meshes.begin(); entry != _meshes.end();)
        if (entry->second.source.expired()) {
            Free(entry->second.gpu);
            entry = _meshes.erase(entry);
        } else {
            ++entry;
        }
    for (auto entry = _textures.begin(); entry != _textures.end();)
        if (entry->second.source.expired()) {
            glDeleteTextures(1, &entry->second.name);
            entry = _textures.erase(entry);
        } else {
            ++entry;
        }
    // An owner is a plain address that cannot tell whether it still exists, so age decides: an
    // entry stamped 10 is kept at frame 129 and freed at 130.
    for (auto entry = _skinned.begin(); entry != _skinned.end();)
        if (entry->second.lastUsed + SkinnedGrace <= frame) {
            Free(entry->second.gpu);
            entry = _skinned.erase(entry);
        } else {
            ++entry;
        }
}

} // namespace Engine
