/*
 * Turns the enabled renderers into a sorted list of draws for one view and then issues them.
 * Prepare stores the view, works out what it can see and fills the items and the particle quads;
 * Draw goes through these in passes, so Prepare must run first. Items point at programs and GPU
 * meshes owned elsewhere, which must stay where they are until Draw is done. A view number shared
 * with the programs spares them settings they already have.
 */
#include "engine/render/ViewRenderer.h"

#include "engine/render/ParticleRenderer.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

/// How far a skinned mesh may reach past its bones.
constexpr float SkinMargin = 0.6F;

// glm stores columns, so a row is gathered across them. A point is inside when -w <= x <= w, and
// likewise for y and z; w + x >= 0 is the plane row3 + row0. The planes are not normalised, which
// is enough for tests that look only at the sign.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool IsVisible(const std::array<Vec4, 6>& planes, const Bounds& bounds) {
    if (bounds.IsEmpty())
        return false;
    for (const Vec4& plane : planes) {
        const Vec3 normal{plane};
        // Picks the corner of the box that lies farthest along the plane's normal. If even that
        // one is outside, the whole box is. A box near a corner of the view may pass without being
        // in sight, which costs a draw but loses nothing.
        const Vec3 farthest = glm::mix(bounds.min, bounds.max, Vec3(glm::greaterThanEqual(normal, Vec3{0})));
        if (glm::dot(normal, farthest) + plane.w < 0)
            return false;
    }
    return true;
}

bool IsBlended(Shader shader) {
    return shader == Shader::Sprite || shader == Shader::Glass || shader == Shader::XRay;
}

void SetColor(GLint location, Color color) {
    glUniform3f(location, color.r, color.g, color.b);
}

} // namespace

void ViewRenderer::Prepare(const ViewSettings& view) {
    _view = view;
    // A new number makes UseProgram send the settings again to each program the first time this
    // view uses it.
    _viewId = _nextViewId++;
    _viewProjection = view.projection * view.view;
    _planes = FrustumPlanes(_viewProjection);
    _items.clear();
    _particles = {};
    // Must come before Gather, as must the planes, because MaySee reads both.
    FindOtherRooms();
    for (const Renderer* renderer : Renderer::AllEnabled())
        if (_view.cullingMask.Contains(renderer->Object().GetLayer()))
            Gather(*renderer);
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.pass != b.pass)
            return a.pass < b.pass;
        // Near to far for opaque things, so hidden pixels are rejected early; far to near for blended ones.
        return a.pass == Pass::Opaque ? a.distance < b.distance : a.distance > b.distance;
    });
}

// Tests the cheap bounds before asking for GPU data, so unseen skinned meshes are not skinned.
// Particles are not put to MaySee; they go to a list of their own, outside the sorted items.
void ViewRenderer::Gather(const Renderer& renderer) {
    if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer)) {
        if (!meshRenderer->mesh)
            return;
        const Bounds bounds = meshRenderer->WorldBounds();
        if (MaySee(bounds))
            AddItems(renderer, _resources.Mesh(meshRenderer->mesh), renderer.Object().LocalToWorld(),
                     *meshRenderer->mesh, bounds);
    } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        // Skinning to find the exact bounds would cost as much as drawing; the bones with a margin for the flesh will
        // do for culling.
        const Bounds bounds = skinned->BoneBounds(SkinMargin);
        if (!skinned->mesh || !MaySee(bounds))
            return;
        const GpuMesh& gpu = _resources.Skinned(skinned, *skinned->mesh, skinned->PoseSignature(),
                                                [&](std::vector<Vec3>& positions, std::vector<Vec3>& normals) {
                                                    skinned->SkinInWorld(positions, normals);
                                                });
        // SkinInWorld has already placed the vertices in the world, so the model matrix is the
        // identity.
        AddItems(renderer, gpu, Mat4{1}, *skinned->mesh, bounds);
    } else if (const auto* particles = dynamic_cast<const ParticleRenderer*>(&renderer)) {
        const MaterialPtr material = particles->materials.empty() ? nullptr : particles->materials.front();
        if (!material)
            return;
        _resources.Texture(material->texture);
        const Mat4 cameraToWorld = glm::inverse(_view.view);
        // All particle renderers share one index list, so a batch is the stretch this one adds:
        // with 12 indices there before and 30 after, it starts at 12 and counts 18.
        const std::uint32_t first = std::uint32_t(_particles.indices.size());
        // The first two columns of the camera's matrix are its right and up axes in the world.
        particles->AppendQuads(Vec3{cameraToWorld[0]}, Vec3{cameraToWorld[1]},
                               renderer.colorOverride.value_or(material->color), _particles);
        const std::uint32_t count = std::uint32_t(_particles.indices.size()) - first;
        if (count > 0)
            _particles.batches.push_back({material->texture, first, count, std::nullopt});
    }
}

void ViewRenderer::AddItems(const Renderer& renderer, const GpuMesh& mesh, const Mat4& model, const Mesh& source,
                            const Bounds& bounds) {
    // A mesh without sub-meshes counts as one slot that covers all its indices. Slots past the end
    // of the material list are not drawn: three sub-meshes with two materials give two items at
    // most.
    const std::size_t slots = std::max<std::size_t>(source.subMeshes.size(), 1);
    const float distance = glm::distance(_view.position, bounds.Center());
    const bool mayOpen = MayOpen(bounds);
    for (std::size_t slot = 0; slot < slots && slot < renderer.materials.size(); ++slot) {
        const MaterialPtr& material = renderer.materials[slot];
        if (!material)
            continue;
        Item item;
        item.mesh = &mesh;
        // The shader that can open a hole costs more everywhere it draws, so it is kept for what the hole can reach.
        const bool opens = material->shader == Shader::Scenery && mayOpen;
        item.program =
            &_shaders.Surface(opens || material->shader != Shader::Scenery ? material->shader : Shader::SolidScenery);
        item.texture = _resources.Texture(material->texture);
        item.color = renderer.colorOverride.value_or(material->color);
        item.model = model;
        if (source.subMeshes.empty()) {
            item.indexCount = mesh.indexCount;
        } else {
            const SubMesh& part = source.subMeshes[slot];
            // Keeps the range inside the index buffer. With 300 indices, a part that starts at 240
            // and counts 90 is cut to 60; one that starts at 400 ends up with none and is dropped
            // below.
            item.firstIndex = GLsizei(std::min<std::size_t>(part.firstIndex, std::size_t(mesh.indexCount)));
            item.indexCount =
                GLsizei(std::min<std::size_t>(part.indexCount, std::size_t(mesh.indexCount - item.firstIndex)));
        }
        item.distance = distance;
        // XRay also counts as blended, so it has to be tested first to reach its own pass.
        item.pass = material->shader == Shader::XRay ? Pass::OverTop
                    : IsBlended(material->shader)    ? Pass::Blended
                                                     : Pass::Opaque;
        item.twoSided = material->shader == Shader::Sprite;
        if (item.indexCount > 0)
            _items.push_back(item);
    }
}

// Lists the rooms that the eye is not in, for MaySee. Where rooms overlap, each one that holds the
// eye is left out. The list stays empty when no room does, and then only the frustum culls.
void ViewRenderer::FindOtherRooms() {
    _otherRooms.clear();
    const auto holdsEye = [&](const Bounds& room) { return room.Contains(_view.position); };
    // Seen from outside every room, as from above a level, the walls hide nothing for certain.
    if (std::none_of(_view.rooms.begin(), _view.rooms.end(), holdsEye))
        return;
    for (const Bounds& room : _view.rooms)
        if (!holdsEye(room))
            _otherRooms.push_back(room);
}

bool ViewRenderer::MaySee(const Bounds& bounds) const {
    if (!IsVisible(_planes, bounds))
        return false;
    // Hidden only if a single other room holds both corners and so the whole box. Something that
    // reaches through a doorway is kept.
    return std::none_of(_otherRooms.begin(), _otherRooms.end(),
                        [&](const Bounds& room) { return room.Contains(bounds.min) && room.Contains(bounds.max); });
}

bool ViewRenderer::MayOpen(const Bounds& bounds) const {
    const float radius = _view.cutout.w;
    if (radius <= 0)
        return false;
    // The hole is a cylinder from the eye to the centre; a box well off that segment cannot be cut.
    const Vec3 center = bounds.Center();
    const Vec3 from = _view.position;
    const Vec3 to{_view.cutout};
    const Vec3 along = to - from;
    // The position along the segment of the point nearest the box's centre, held between the eye
    // and the cut-out centre. The lower limit avoids a division by zero when those two coincide.
    const float t = Clamp01(glm::dot(center - from, along) / std::max(glm::dot(along, along), 1e-6F));
    // Treats the box as a ball around its centre, so it may say yes too often but does not miss a
    // box the hole reaches. With radius 1 and extents (1, 1, 1) the limit is about 2.73, so a
    // centre 3 away from the segment is out.
    return glm::distance(center, from + along * t) <= radius + glm::length(bounds.Extents());
}

void ViewRenderer::UseProgram(Program& program, const LightingState& lighting) {
    glUseProgram(program.name);
    // Uniforms stay with their program, so the rest is needed once per view. The lighting that
    // comes with a program's first use therefore holds for it until the next Prepare.
    if (program.view == _viewId)
        return;
    program.view = _viewId;
    const ProgramUniforms& u = program.uniforms;
    // GL ignores location -1, so the same calls serve programs that lack some of these inputs.
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &_viewProjection[0][0]);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, &lighting.shadowMatrix[0][0]);
    glUniformMatrix4fv(u.occlusionMatrix, 1, GL_FALSE, &lighting.occlusionMatrix[0][0]);
    glUniform3fv(u.cameraPosition, 1, &_view.position[0]);
    glUniform3fv(u.toSun, 1, &lighting.toSun[0]);
    SetColor(u.sunColor, lighting.sunColor);
    SetColor(u.skyAmbient, lighting.skyAmbient);
    SetColor(u.groundAmbient, lighting.groundAmbient);
    glUniform1f(u.shadowTexel, lighting.shadowTexel);
    glUniform1f(u.occlusionStrength, lighting.occlusionStrength);
    glUniform1f(u.occlusionOffset, lighting.occlusionOffset);
    glUniform4fv(u.cutout, 1, &_view.cutout[0]);
}

void ViewRenderer::DrawItem(const Item& item) {
    const ProgramUniforms& u = item.program->uniforms;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    // Stretched by 2 along x, a slope with normal (1, 1, 0) gets (0.5, 1, 0), where the model
    // matrix would give (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4f(u.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glActiveTexture(GL_TEXTURE0 + BaseMapUnit);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindVertexArray(item.mesh->vertexArray);
    // With an index buffer bound, the last argument is an offset in bytes: first index 6 becomes
    // 24. That buffer binding belongs to the vertex array bound above.
    glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::uintptr_t(item.firstIndex) * sizeof(std::uint32_t)));
}

// Sets its uniforms itself instead of through UseProgram, since it needs others. With a clear
// colour there is no sky, and it counts no draw.
int ViewRenderer::DrawSky(const LightingState& lighting) {
    if (_view.clearColor)
        return 0;
    Program& sky = _shaders.Sky();
    glUseProgram(sky.name);
    const Mat4 inverse = glm::inverse(_viewProjection);
    glUniformMatrix4fv(sky.uniforms.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(sky.uniforms.cameraPosition, 1, &_view.position[0]);
    SetColor(sky.uniforms.horizon, lighting.skyHorizon);
    SetColor(sky.uniforms.zenith, lighting.skyZenith);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return 1;
}

// Keeps the order that Prepare sorted and returns the number of draws. Face culling is left as the
// last item needed it, so whatever follows must set its own.
int ViewRenderer::DrawPass(Pass pass, const LightingState& lighting) {
    int draws = 0;
    for (const Item& item : _items) {
        if (item.pass != pass)
            continue;
        if (item.twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        UseProgram(*item.program, lighting);
        DrawItem(item);
        ++draws;
    }
    return draws;
}

int ViewRenderer::Draw(const LightingState& lighting, std::span<const OverlayDraw> extras) {
    const Color clear = _view.clearColor.value_or(lighting.skyHorizon);
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask, and a previous Draw may have left it off; the old depth would
    // then survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowMap);
    glActiveTexture(GL_TEXTURE0 + OcclusionUnit);
    glBindTexture(GL_TEXTURE_3D, lighting.occlusion);

    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the very value the clear leaves, so a strict less-than would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Space is left-handed, so a triangle seen from the side it faces turns clockwise on the screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    int draws = DrawPass(Pass::Opaque, lighting);
    draws += DrawSky(lighting);

    // Blended things test depth but leave it alone, so that what lies behind them still shows through.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draws += DrawPass(Pass::Blended, lighting);
    // The pass before may have left culling on, and the overlay quads may face either way.
    glDisable(GL_CULL_FACE);
    draws += _overlays.Draw(_particles, _viewProjection, _shaders, _resources, false);
    for (const OverlayDraw& extra : extras)
        if (extra.overlay)
            draws += _overlays.Draw(*extra.overlay, _viewProjection, _shaders, _resources, false, extra.mode);
    // Without the depth test, x-ray items show through whatever stands before them, and their
    // far-to-near order alone decides which covers which.
    glDisable(GL_DEPTH_TEST);
    draws += DrawPass(Pass::OverTop, lighting);
    glDisable(GL_CULL_FACE);
    return draws;
}

} // namespace Engine
