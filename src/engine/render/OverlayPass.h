#pragma once

#include "engine/render/GpuResources.h"
#include "engine/render/Overlay.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine {

/// Streams overlay triangles, or lines, to the GPU and draws them batch by batch in their order.
class OverlayPass {
public:
    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    /// Draws with the blend, depth and cull state already set. A batch's clip rect, in pixels of the target, cuts it
    /// when `clips` is set. Gives the draw calls it took.
    int Draw(const Overlay& overlay, const Mat4& viewProjection, ShaderLibrary& shaders, GpuResources& resources,
             bool clips, GLenum mode = GL_TRIANGLES);

private:
    GLuint _vertexArray = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
};

} // namespace Engine
