/*
 * Builds the renderer's GL programs and hands them out with their uniform locations already looked
 * up. The constructor runs Link for each program; Link has Compile build both stages, then finds
 * the uniforms and fixes the texture units of the samplers. A stage or program that fails ends in
 * a std::runtime_error carrying the driver's log. Both the constructor and the destructor make GL
 * calls, so a context must be current for each.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/render/ShaderSources.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

/// How far off a surface, in metres, its shadow is looked up: beyond its own depth in the map.
constexpr std::string_view Prelude = "#version 300 es\nprecision highp float;\n#define SHADOW_OFFSET 0.03\n";

/// The driver's message on one line, as errors that reach the player are.
std::string OneLine(const std::string& log) {
    // Copying through c_str stops at the first null, which drops the unused rest of the
    // 1024-character buffer the log was read into.
    std::string line = log.c_str();
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

GLuint Compile(GLenum stage, std::string_view defines, std::string_view body) {
    // The prelude must come first, since GLSL ES takes #version only at the very start. The
    // defines go before the body so that its #if lines see them.
    const std::string source = std::string(Prelude) + std::string(defines) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    std::string log(1024, '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("A shader does not compile: " + OneLine(log));
}

Program Link(std::string_view defines, std::string_view vertex, std::string_view fragment) {
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, defines, vertex);
    const GLuint fragmentShader = Compile(GL_FRAGMENT_SHADER, defines, fragment);
    Program program;
    program.name = glCreateProgram();
    glAttachShader(program.name, vertexShader);
    glAttachShader(program.name, fragmentShader);
    glLinkProgram(program.name);
    // Deleting an attached shader only marks it: GL frees it once the program holding it is gone.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::string log(1024, '\0');
        glGetProgramInfoLog(program.name, GLsizei(log.size()), nullptr, log.data());
        glDeleteProgram(program.name);
        throw std::runtime_error("A shader program does not link: " + OneLine(log));
    }
    const auto find = [&](const char* name) { return glGetUniformLocation(program.name, name); };
    ProgramUniforms& u = program.uniforms;
    // Filled by position, so these lookups must keep the order in which ProgramUniforms declares
    // its fields.
    u = {find("uModel"),
         find("uNormalMatrix"),
         find("uViewProjection"),
         find("uInverseViewProjection"),
         find("uShadowMatrix"),
         find("uOcclusionMatrix"),
         find("uColor"),
         find("uToSun"),
         find("uSunColor"),
         find("uSkyAmbient"),
         find("uGroundAmbient"),
         find("uShadowTexel"),
         find("uOcclusionStrength"),
         find("uCameraPosition"),
         find("uCutout"),
         find("uHorizon"),
         find("uZenith"),
         find("uOcclusionOffset")};
    // glUniform1i writes to the program in use, and the program keeps the value, so once after
    // linking is enough. Left at their default of 0, samplers of different types would share a
    // unit, which GL refuses to draw with.
    glUseProgram(program.name);
    glUniform1i(find("uBaseMap"), BaseMapUnit);
    glUniform1i(find("uShadowMap"), ShadowMapUnit);
    glUniform1i(find("uOcclusion"), OcclusionUnit);
    glUseProgram(0);
    return program;
}

// SolidScenery is Scenery without CUTOUT, so it lights alike but has no discard for the
// see-through hole.
std::string_view DefinesOf(Shader shader) {
    switch (shader) {
    case Shader::Scenery: return "#define LIT\n#define CUTOUT\n";
    case Shader::SolidScenery:
    case Shader::Lit: return "#define LIT\n";
    case Shader::Clay: return "#define CLAY\n";
    case Shader::Unlit: return "#define UNLIT\n";
    case Shader::Sprite: return "#define SPRITE\n";
    case Shader::Glass: return "#define GLASS\n";
    case Shader::XRay: return "#define XRAY\n";
    }
    return "";
}

} // namespace

ShaderLibrary::ShaderLibrary() {
    // The index is the Shader's own value, which is how Surface finds the program again. This
    // needs the enumerators to run from 0 without gaps and XRay to stay the last.
    for (std::size_t i = 0; i < SurfaceCount; ++i)
        _surfaces[i] = Link(DefinesOf(Shader(i)), ShaderSources::SurfaceVertex, ShaderSources::SurfaceFragment);
    _depth = Link("", ShaderSources::DepthVertex, ShaderSources::DepthFragment);
    _sky = Link("", ShaderSources::SkyVertex, ShaderSources::SkyFragment);
    _overlay = Link("", ShaderSources::OverlayVertex, ShaderSources::OverlayFragment);
}

ShaderLibrary::~ShaderLibrary() {
    for (const Program& program : _surfaces)
        glDeleteProgram(program.name);
    for (const Program* program : {&_depth, &_sky, &_overlay})
        glDeleteProgram(program->name);
}

} // namespace Engine
