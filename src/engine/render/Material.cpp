/*
 * Turns shader names into Shader values by way of a small constant table, and tells which property
 * names a material answers to.
 */
#include "engine/render/Material.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

struct ShaderName {
    std::string_view name;
    Shader shader;
};

constexpr std::array ShaderNames{
    ShaderName{"Vantro/Scenery", Shader::Scenery}, ShaderName{"Vantro/SolidScenery", Shader::SolidScenery},
    ShaderName{"Vantro/Lit", Shader::Lit},         ShaderName{"Vantro/Clay", Shader::Clay},
    ShaderName{"Vantro/Unlit", Shader::Unlit},     ShaderName{"Sprites/Default", Shader::Sprite},
    ShaderName{"Vantro/Glass", Shader::Glass},     ShaderName{"Vantro/XRay", Shader::XRay},
};

} // namespace

Shader FindShader(std::string_view name) {
    // The match is exact, case and prefix included; a Shader value without an entry here cannot be
    // found by name.
    for (const ShaderName& entry : ShaderNames)
        if (entry.name == name)
            return entry.shader;
    throw std::invalid_argument("Unknown shader \"" + std::string(name) + "\"");
}

bool Material::HasProperty(std::string_view name) const {
    // Sprite answers to its own pair of names only, so "_BaseColor" gives false for it.
    if (shader == Shader::Sprite)
        return name == Property::MainTex || name == Property::Color;
    return name == Property::BaseMap || name == Property::BaseColor;
}

} // namespace Engine
