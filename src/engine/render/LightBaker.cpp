/*
 * Bakes the sun's shadow map and an occlusion volume from the scenery, and hands each view the
 * textures, matrices and colours to light with. Prepare gathers the casters, hashes them together
 * with the lighting, and bakes again when the hash differs from the last one. The shadow map is
 * drawn by the GPU from the meshes' GL buffers, while occlusion is worked out on the CPU from
 * their positions and indices. A single bake is kept, so a switch to another Lighting replaces it.
 */
#include "engine/render/LightBaker.h"

#include "engine/render/Lighting.h"
#include "engine/render/OccupancyGrid.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

namespace Engine {

namespace {

constexpr GLsizei ShadowSize = 2048;
/// Half the width of a shadow's soft edge, in metres, and at least in texels of the map.
constexpr float ShadowSoftness = 0.035F;
// In texels: 1.2 / 2048 is about 0.00059 of the map's width. It takes over from the softness in
// metres once the map spans more than about 60 metres.
constexpr float MinShadowSoftness = 1.2F;
/// Room around the casters, so that the filter never reads past the map's edge.
constexpr float ShadowMargin = 1;
/// Occlusion is looked up this many cells off a surface: past the filter's reach of two cells, the cell that holds the
/// surface and half a cell of interpolation, so that an open floor or wall is not darkened by itself.
constexpr float OcclusionReach = 3.6F;
constexpr float OcclusionStrength = 0.55F;

// One scenery material is enough for the whole mesh to count; null materials are passed over.
bool UsesScenery(const Renderer& renderer) {
    for (const MaterialPtr& material : renderer.materials)
        if (material && (material->shader == Shader::Scenery || material->shader == Shader::SolidScenery))
            return true;
    return false;
}

// Both corners inside means the whole box is inside. A box that straddles two regions is within
// neither.
bool IsWithin(const Bounds& inner, const Bounds& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max);
}

// The running hash goes into each step, so the same values in another order give another result.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x100000001B3ULL;
}

// Hashes the exact bits, so the smallest movement counts as a change.
std::uint64_t Mix(std::uint64_t hash, Vec3 v) {
    for (int i = 0; i < 3; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v[i], sizeof(bits));
        hash = Mix(hash, bits);
    }
    return hash;
}

// With comparison switched on, a lookup gives the result of the depth test rather than the depth,
// and linear filtering may blend neighbouring results. Null `pixels` only reserves the storage.
GLuint MakeDepthTexture(GLsizei size, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return name;
}

GLuint MakeVolume(Int2 sizeXY, int sizeZ, const std::uint8_t* cells) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_3D, name);
    // Rows are single bytes without padding. At the usual alignment of 4, a row of 5 cells would
    // be read as 8 and the volume would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_R8, sizeXY.x, sizeXY.y, sizeZ, 0, GL_RED, GL_UNSIGNED_BYTE, cells);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_3D, wrap, GL_CLAMP_TO_EDGE);
    return name;
}

} // namespace

// One-texel fallbacks for views without a bake: the farthest depth, which every comparison passes,
// and an empty occlusion cell. Shaders thus have a texture of the right kind to sample either way.
LightBaker::LightBaker() {
    const std::uint16_t far = 0xFFFF;
    _noShadow = MakeDepthTexture(1, &far);
    const std::uint8_t open = 0;
    _noOcclusion = MakeVolume({1, 1}, 1, &open);
}

// GL ignores the name 0, so textures that were never baked need no check.
LightBaker::~LightBaker() {
    const GLuint textures[] = {_shadowMap, _noShadow, _occlusion, _noOcclusion};
    glDeleteTextures(4, textures);
    glDeleteFramebuffers(1, &_shadowFramebuffer);
}

// A bake leaves its own framebuffer, viewport and depth, blend and culling state set, so the
// caller has to set those for its view after this call.
LightingState LightBaker::Prepare(const Lighting* lighting, std::uint64_t frame, ShaderLibrary& shaders,
                                  GpuResources& resources) {
    static const Lighting defaults;
    const Lighting& settings = lighting ? *lighting : defaults;
    // Samplers render many views a frame; the scenery is looked over once.
    const bool isChecked = _checkedFrame == frame && _checkedLighting == lighting;
    _checkedFrame = frame;
    _checkedLighting = lighting;
    // Null lighting leaves the last bake untouched, so it can be used again when the same lighting
    // returns with the same scenery.
    if (lighting && !isChecked) {
        const std::vector<Caster> casters = FindCasters(*lighting);
        const std::uint64_t signature = Signature(*lighting, casters);
        if (signature != _signature) {
            _signature = signature;
            DrawShadowMap(*lighting, casters, shaders, resources);
            BuildOcclusion(casters);
            ++_bakeCount;
        }
    }
    const bool hasBake = lighting != nullptr;
    LightingState state;
    // Colours are read afresh on each call and are not part of the signature, so changing them
    // costs no bake. The sun's direction is part of it.
    state.toSun = -Normalized(settings.sunDirection);
    state.sunColor = settings.sunColor;
    state.skyAmbient = settings.skyAmbient;
    state.groundAmbient = settings.groundAmbient;
    state.skyZenith = settings.skyZenith;
    state.skyHorizon = settings.skyHorizon;
    state.shadowMap = hasBake && _hasShadow ? _shadowMap : _noShadow;
    state.shadowMatrix = hasBake && _hasShadow ? _shadowMatrix : glm::translate(Mat4{1}, Vec3{-10});
    state.shadowTexel = _shadowSpread;
    state.occlusion = hasBake && _hasOcclusion ? _occlusion : _noOcclusion;
    state.occlusionMatrix = _occlusionMatrix;
    state.occlusionStrength = hasBake && _hasOcclusion ? OcclusionStrength : 0;
    state.occlusionOffset = _occlusionOffset;
    return state;
}

// The renderers are held by plain pointer, so the list is good only for the Prepare call that made
// it.
std::vector<LightBaker::Caster> LightBaker::FindCasters(const Lighting& lighting) const {
    std::vector<Caster> casters;
    for (const Renderer* renderer : Renderer::AllEnabled()) {
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
        if (!meshRenderer || !meshRenderer->mesh || !UsesScenery(*meshRenderer))
            continue;
        const Bounds bounds = meshRenderer->WorldBounds();
        // Without rooms of its own, the whole scene is one.
        const bool isInside =
            lighting.regions.empty() || std::any_of(lighting.regions.begin(), lighting.regions.end(),
                                                    [&](const Bounds& region) { return IsWithin(bounds, region); });
        if (isInside)
            casters.push_back({meshRenderer, bounds});
    }
    return casters;
}

// The casters' order counts too: the same scenery listed differently gives another signature and a
// new bake.
std::uint64_t LightBaker::Signature(const Lighting& lighting, const std::vector<Caster>& casters) {
    std::uint64_t hash = Mix(0xCBF29CE484222325ULL, reinterpret_cast<std::uintptr_t>(&lighting));
    hash = Mix(hash, lighting.sunDirection);
    for (const Bounds& region : lighting.regions)
        hash = Mix(Mix(hash, region.min), region.max);
    for (const Caster& caster : casters) {
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(caster.renderer->mesh.get()));
        hash = Mix(hash, caster.renderer->mesh->Revision());
        hash = Mix(Mix(hash, caster.bounds.min), caster.bounds.max);
    }
    return hash;
}

void LightBaker::DrawShadowMap(const Lighting& lighting, const std::vector<Caster>& casters, ShaderLibrary& shaders,
                               GpuResources& resources) {
    _hasShadow = !casters.empty();
    if (!_hasShadow)
        return;
    // Made at the first bake that has casters and then reused, since the map's size is fixed.
    if (!_shadowMap) {
        _shadowMap = MakeDepthTexture(ShadowSize, nullptr);
        glGenFramebuffers(1, &_shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
        // The framebuffer has no colour attachment, so colour output is switched off. The setting
        // belongs to the framebuffer and is made once.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
    }
    Bounds all;
    for (const Caster& caster : casters)
        all.Encapsulate(caster.bounds);
    // The light looks along the sun's direction from the centre of the casters; being
    // orthographic, it needs no real position for the sun.
    const Mat4 lightView = glm::inverse(Compose(all.Center(), LookRotation(Normalized(lighting.sunDirection))));
    const Bounds lightBounds = all.Transformed(lightView);
    const Vec3 low = lightBounds.min - Vec3{ShadowMargin};
    const Vec3 high = lightBounds.max + Vec3{ShadowMargin};
    const Mat4 lightProjection = glm::ortho(low.x, high.x, low.y, high.y, low.z, high.z);
    const Mat4 lightViewProjection = lightProjection * lightView;
    // Clip space runs from -1 to 1 and texture space from 0 to 1: halving and then adding a half
    // takes -1 to 0 and 1 to 1.
    const Mat4 toTexture = glm::translate(Mat4{1}, Vec3{0.5F}) * glm::scale(Mat4{1}, Vec3{0.5F});
    _shadowMatrix = toTexture * lightViewProjection;
    const float span = std::max(high.x - low.x, high.y - low.y);
    // Metres become a fraction of the map: a span of 35 gives 0.035 / 35 = 0.001, while a span of
    // 100 gives 0.00035 and the minimum in texels wins.
    _shadowSpread = std::max(ShadowSoftness / span, MinShadowSoftness / ShadowSize);

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, ShadowSize, ShadowSize);
    glDisable(GL_BLEND);
    // Both sides of a triangle cast, so thin or open scenery throws a shadow whichever way it
    // faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Depth writes have to be on before the clear, which would otherwise leave the old map in
    // place.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5F, 3);
    const Program& program = shaders.Depth();
    glUseProgram(program.name);
    glUniformMatrix4fv(program.uniforms.viewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
    for (const Caster& caster : casters) {
        // Fetched before the vertex array is bound, because an upload inside Mesh ends by
        // unbinding it.
        const GpuMesh& mesh = resources.Mesh(caster.renderer->mesh);
        const Mat4& model = caster.renderer->Object().LocalToWorld();
        glUniformMatrix4fv(program.uniforms.model, 1, GL_FALSE, &model[0][0]);
        glBindVertexArray(mesh.vertexArray);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void LightBaker::BuildOcclusion(const std::vector<Caster>& casters) {
    _hasOcclusion = !casters.empty();
    if (!_hasOcclusion)
        return;
    Bounds all;
    for (const Caster& caster : casters)
        all.Encapsulate(caster.bounds);
    OccupancyGrid grid(all);
    for (const Caster& caster : casters) {
        const Mesh& mesh = *caster.renderer->mesh;
        const Mat4& model = caster.renderer->Object().LocalToWorld();
        std::vector<Vec3> world(mesh.positions.size());
        // Positions are taken to world space once per vertex, as triangles share them.
        for (std::size_t i = 0; i < world.size(); ++i)
            world[i] = TransformPoint(model, mesh.positions[i]);
        // Leftover indices that do not fill a triangle are ignored: of 8, the first 6 are used. A
        // triangle with an index past the positions is left out.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            if (std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}) < world.size())
                grid.AddTriangle(world[mesh.indices[i]], world[mesh.indices[i + 1]], world[mesh.indices[i + 2]]);
    }
    grid.Blur();
    // The grid's cell counts follow the casters' bounds, so the volume is made anew rather than
    // refilled.
    if (_occlusion)
        glDeleteTextures(1, &_occlusion);
    const glm::ivec3 count = grid.Count();
    _occlusion = MakeVolume({count.x, count.y}, count.z, grid.ToBytes().data());
    _occlusionMatrix = grid.WorldToTexture();
    // Turns cells into world units: cells of 0.25 give an offset of 0.9.
    _occlusionOffset = grid.Cell() * OcclusionReach;
}

} // namespace Engine
