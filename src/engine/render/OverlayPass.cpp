/*
 * Owns one vertex array with a vertex and an index buffer, which the constructor sets up and each
 * Draw refills, so a GL context must be current from construction to destruction. Draw uploads the
 * whole overlay, then issues one call for each batch that has something to show. It leaves the
 * scissor test off and no vertex array bound.
 */
#include "engine/render/OverlayPass.h"

namespace Engine {

OverlayPass::OverlayPass() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the colour bytes from 0..255 to 0..1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    // The vertex array records this binding, which is why Draw can fill the index buffer without
    // binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
    glDeleteVertexArrays(1, &_vertexArray);
    const GLuint buffers[] = {_vertices, _indices};
    glDeleteBuffers(2, buffers);
}

int OverlayPass::Draw(const Overlay& overlay, const Mat4& viewProjection, ShaderLibrary& shaders,
                      GpuResources& resources, bool clips, GLenum mode) {
    if (overlay.indices.empty() || overlay.vertices.empty())
        return 0;
    // Indices that point past the vertices would read outside the buffer: they are left out of the copy.
    std::vector<std::uint32_t> indices = overlay.indices;
    // Bad indices become 0 instead of being erased, so the list keeps its length and the batches'
    // ranges still line up.
    for (std::uint32_t& index : indices)
        if (index >= overlay.vertices.size())
            index = 0;
    const Program& program = shaders.Overlay();
    glUseProgram(program.name);
    glUniformMatrix4fv(program.uniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(_vertexArray);
    // Unlike the index buffer, this binding is not part of the vertex array and has to be made
    // again before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlay.vertices.size() * sizeof(OverlayVertex)), overlay.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + BaseMapUnit);

    // An overlay without batches is drawn whole, untextured.
    const std::vector<OverlayBatch> whole{{nullptr, 0, std::uint32_t(indices.size()), std::nullopt}};
    const std::vector<OverlayBatch>& batches = overlay.batches.empty() ? whole : overlay.batches;
    int draws = 0;
    for (const OverlayBatch& batch : batches) {
        // Clamping the start first keeps the subtraction below from wrapping. With 6 indices, a
        // batch of 6 starting at 3 is cut to 3.
        const std::uint32_t first = std::min<std::uint32_t>(batch.firstIndex, std::uint32_t(indices.size()));
        const std::uint32_t count = std::min<std::uint32_t>(batch.indexCount, std::uint32_t(indices.size()) - first);
        if (count == 0)
            continue;
        if (clips && batch.clip) {
            if (batch.clip->IsEmpty())
                continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip->x, batch.clip->y, batch.clip->width, batch.clip->height);
        } else {
            // The batch before may have left its clip on.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, resources.Texture(batch.texture));
        // With an index buffer bound, the last argument is an offset in bytes: first = 3 gives 12.
        glDrawElements(mode, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(std::uint32_t)));
        ++draws;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return draws;
}

} // namespace Engine
