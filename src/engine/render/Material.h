#pragma once

#include "engine/render/Texture.h"

#include <string_view>

namespace Engine {

/// The ways a surface can be drawn. Each multiplies its texture, its colour and the mesh's vertex colours.
enum class Shader {
    /// Opaque scenery: sun, shadow, ambient light and occlusion. Casts shadows; opens for the cutout.
    Scenery,
    /// Opaque scenery that the cutout leaves alone: floors and outer shells.
    SolidScenery,
    /// Opaque and lit, for things that move: casts no shadow.
    Lit,
    /// Opaque, with only enough shading to show its form: within about 10 % of its colour, in sun or shade.
    Clay,
    /// Opaque, exactly its colour.
    Unlit,
    /// Blended, unlit and two-sided: "Sprites/Default".
    Sprite,
    /// Blended, clear when seen face on and denser toward its outline.
    Glass,
    /// Like Glass but dense, and drawn over everything, walls included.
    XRay,
};

/// Names of material properties. The Sprite shader has MainTex and Color; all others BaseMap and BaseColor.
namespace Property {
inline constexpr std::string_view BaseMap = "_BaseMap";
inline constexpr std::string_view BaseColor = "_BaseColor";
inline constexpr std::string_view MainTex = "_MainTex";
inline constexpr std::string_view Color = "_Color";
} // namespace Property

/// The shader of that name: "Sprites/Default", or "Vantro/" and the member's name, such as "Vantro/Clay". Throws
/// std::invalid_argument for an unknown one.
Shader FindShader(std::string_view name);

/// A shader with its inputs. Copy one to vary it.
struct Material {
    Shader shader = Shader::Scenery;
    Color color = Colors::White;
    /// White when unset.
    TexturePtr texture;

    /// Whether the shader knows `color` or `texture` by that name.
    bool HasProperty(std::string_view name) const;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Material material) {
    return std::make_shared<Material>(std::move(material));
}

} // namespace Engine
