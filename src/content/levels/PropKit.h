#pragma once

#include "engine/render/Material.h"
#include "game/Prelude.h"

namespace Content::PropKit {

/// The toy box's colours. None is pure black or magenta, which the colour samplers take for failures.
namespace Palette {
inline constexpr Color Cream = Color::Hex(0xF4E9D8);
inline constexpr Color Wood = Color::Hex(0xC98B55);
inline constexpr Color Red = Color::Hex(0xE5484D);
inline constexpr Color Orange = Color::Hex(0xF59E3B);
inline constexpr Color Yellow = Color::Hex(0xF7D046);
inline constexpr Color Green = Color::Hex(0x5BBE6B);
inline constexpr Color Teal = Color::Hex(0x3FB8AF);
inline constexpr Color Blue = Color::Hex(0x4A7BE0);
inline constexpr Color Purple = Color::Hex(0x8E6CD8);
inline constexpr Color Pink = Color::Hex(0xF28DB2);
inline constexpr Color Sky = Color::Hex(0xA9D8F5);
inline constexpr Color Mint = Color::Hex(0xBDEBD2);
} // namespace Palette

/// Procedural surfaces, each tiling once per metre of a block's face.
enum class Pattern { Plain, Planks, Tiles, Brick, Stripes, Dots, Fabric, Rings, Zigzag, Waves };

/// How far the edges of the props are rounded, in metres.
inline constexpr float PropBevel = 0.08F;

/// A lit material of `pattern` in two colours; the textures are made once and shared.
MaterialPtr Surface(Pattern pattern, Color base, Color accent, Shader shader = Shader::Scenery);

/// A box of `size` centred on `center`, below `parent`, drawn with `material` and solid on `parent`'s layer. Its edges
/// are rounded by `bevel`.
SceneObject& Block(SceneObject& parent, std::string name, Vec3 center, Vec3 size, const MaterialPtr& material,
                   float bevel = 0);

/// The same with rounded edges, resting on the floor at `foot`, turned by `yaw` degrees.
SceneObject& StandingBlock(SceneObject& parent, std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material,
                           float yaw = 0);

/// A soft, rounded prop of `size` resting on the floor at `foot`, such as a cushion; its collider is a box a little
/// smaller than its bounds.
SceneObject& Pillow(SceneObject& parent, std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material);

/// An upright drum of `radius` and `height` standing at `foot`, its rims rounded.
SceneObject& Cylinder(SceneObject& parent, std::string name, Vec3 foot, float radius, float height,
                      const MaterialPtr& material);

/// A ball of `radius` resting on the floor at `foot`.
SceneObject& Ball(SceneObject& parent, std::string name, Vec3 foot, float radius, const MaterialPtr& material);

/// A sealed room: floor, four walls and a ceiling around `inside`, each `thickness` thick, on the Shell layer. The
/// floor is returned.
SceneObject& Room(SceneObject& parent, std::string name, const Bounds& inside, const MaterialPtr& floor,
                  const MaterialPtr& walls, float thickness = 0.5F);

} // namespace Content::PropKit
