#pragma once

#include "engine/render/Material.h"

#include <GLES3/gl3.h>

#include <array>
#include <string_view>

namespace Engine {

/// Where a program takes its inputs; -1 for those it has not got.
struct ProgramUniforms {
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint viewProjection = -1;
    GLint inverseViewProjection = -1;
    GLint shadowMatrix = -1;
    GLint occlusionMatrix = -1;
    GLint color = -1;
    GLint toSun = -1;
    GLint sunColor = -1;
    GLint skyAmbient = -1;
    GLint groundAmbient = -1;
    GLint shadowTexel = -1;
    GLint occlusionStrength = -1;
    GLint cameraPosition = -1;
    GLint cutout = -1;
    GLint horizon = -1;
    GLint zenith = -1;
    GLint occlusionOffset = -1;
};

/// A linked program and its inputs.
struct Program {
    GLuint name = 0;
    ProgramUniforms uniforms;
    /// The view whose settings were last given to it, so that they are given once per view.
    std::uint64_t view = 0;
};

/// Texture units, the same in every program.
enum TextureUnit : GLint { BaseMapUnit, ShadowMapUnit, OcclusionUnit };

/// Every program the renderer uses, compiled and linked when it is made.
class ShaderLibrary {
public:
    /// Throws std::runtime_error with the compiler's message when a shader does not build.
    ShaderLibrary();
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    /// Draws meshes with one of the materials' shaders.
    Program& Surface(Shader shader) { return _surfaces[std::size_t(shader)]; }
    /// Writes the sun's shadow map.
    Program& Depth() { return _depth; }
    /// Fills what nothing else covered with the sky's gradient.
    Program& Sky() { return _sky; }
    /// Draws overlays, particles and previews.
    Program& Overlay() { return _overlay; }

    /// How many surface programs there are, one for each Shader.
    static constexpr std::size_t SurfaceCount = std::size_t(Shader::XRay) + 1;

private:
    std::array<Program, SurfaceCount> _surfaces;
    Program _depth;
    Program _sky;
    Program _overlay;
};

} // namespace Engine
