#include "content/levels/PropKit.h"

#include "content/levels/RoundedBox.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <map>

namespace Content::PropKit {
namespace {

constexpr int TextureSize = 128;
/// How round a block's edges are.
constexpr float EdgeRadius = 0.12F;

/// How strongly each pattern's accent shows at a pixel, 0..1, for u and v in 0..1.
float PatternWeight(Pattern pattern, float u, float v) {
    switch (pattern) {
    case Pattern::Plain: return 0;
    case Pattern::Planks: {
        const float board = std::fmod(v * 4, 1.0F);
        const float grain = 0.5F + 0.5F * std::sin((u * 9 + std::floor(v * 4) * 1.7F) * 6.283F);
        return (board < 0.05F ? 1.0F : 0.0F) + 0.18F * grain;
    }
    case Pattern::Tiles: {
        const bool grout = std::fmod(u * 4, 1.0F) < 0.06F || std::fmod(v * 4, 1.0F) < 0.06F;
        return grout ? 1.0F : 0.0F;
    }
    case Pattern::Stripes: return std::fmod(u * 6, 1.0F) < 0.5F ? 1.0F : 0.0F;
    case Pattern::Dots: {
        const Vec2 cell{std::fmod(u * 5, 1.0F) - 0.5F, std::fmod(v * 5, 1.0F) - 0.5F};
        return glm::length(cell) < 0.22F ? 1.0F : 0.0F;
    }
    case Pattern::Fabric: {
        const float weave = std::sin(u * 64 * 3.1416F) * std::sin(v * 64 * 3.1416F);
        return 0.25F + 0.25F * weave;
    }
    }
    return 0;
}

TexturePtr MakePattern(Pattern pattern, Color base, Color accent) {
    Bitmap bitmap{TextureSize, TextureSize};
    for (int y = 0; y < TextureSize; ++y)
        for (int x = 0; x < TextureSize; ++x) {
            const float u = (float(x) + 0.5F) / TextureSize;
            const float v = (float(y) + 0.5F) / TextureSize;
            const float weight = Clamp01(PatternWeight(pattern, u, v));
            bitmap.At(x, y) = (base + (accent - base) * weight).WithAlpha(1).ToBytes();
        }
    return std::make_shared<Texture>(std::move(bitmap), TextureSettings{.repeats = true, .mipmaps = true});
}

} // namespace

MaterialPtr Surface(Pattern pattern, Color base, Color accent, Shader shader) {
    static std::map<std::tuple<int, std::uint32_t, std::uint32_t>, TexturePtr> textures;
    const auto key = std::tuple{int(pattern), std::bit_cast<std::uint32_t>(base.ToBytes()),
                                std::bit_cast<std::uint32_t>(accent.ToBytes())};
    TexturePtr& texture = textures[key];
    if (!texture)
        texture = MakePattern(pattern, base, accent);
    return MakeMaterial({.shader = shader, .color = Colors::White, .texture = texture});
}

SceneObject& Block(SceneObject& parent, std::string name, Vec3 center, Vec3 size, const MaterialPtr& material) {
    SceneObject& block = parent.AddChild(std::move(name), center);
    // Soft toy edges; thin pieces such as rugs round less so they keep their shape.
    const float bevel = std::min(EdgeRadius, 0.25F * std::min({size.x, size.y, size.z}));
    block.Add<MeshRenderer>(RoundedBox(size, bevel), material);
    block.Add<BoxCollider>(size);
    return block;
}

SceneObject& StandingBlock(SceneObject& parent, std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material,
                           float yaw) {
    SceneObject& block = Block(parent, std::move(name), foot + Vec3{0, size.y / 2, 0}, size, material);
    block.SetLocalRotation(glm::angleAxis(glm::radians(yaw), Axis::Up));
    return block;
}

SceneObject& Pillow(SceneObject& parent, std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material) {
    // How much of the pillow's bounds is solid: the bulge of a sphere leaves its corners empty.
    constexpr float SolidShare = 0.85F;
    SceneObject& pillow = parent.AddChild(std::move(name), foot + Vec3{0, size.y / 2, 0});
    pillow.SetLocalScale(size);
    pillow.Add<MeshRenderer>(Primitives::Sphere(), material);
    pillow.Add<BoxCollider>(Vec3{SolidShare});
    return pillow;
}

SceneObject& Room(SceneObject& parent, std::string name, const Bounds& inside, const MaterialPtr& floor,
                  const MaterialPtr& walls, float thickness) {
    SceneObject& room = parent.AddChild(std::move(name));
    room.SetLayer(Layer::Shell);
    const Vec3 size = inside.Size();
    const Vec3 center = inside.Center();
    const float t = thickness;
    SceneObject& ground =
        Block(room, "Floor", {center.x, inside.min.y - t / 2, center.z}, {size.x + 2 * t, t, size.z + 2 * t}, floor);
    Block(room, "Ceiling", {center.x, inside.max.y + t / 2, center.z}, {size.x + 2 * t, t, size.z + 2 * t}, walls);
    Block(room, "WallWest", {inside.min.x - t / 2, center.y, center.z}, {t, size.y, size.z}, walls);
    Block(room, "WallEast", {inside.max.x + t / 2, center.y, center.z}, {t, size.y, size.z}, walls);
    Block(room, "WallSouth", {center.x, center.y, inside.min.z - t / 2}, {size.x + 2 * t, size.y, t}, walls);
    Block(room, "WallNorth", {center.x, center.y, inside.max.z + t / 2}, {size.x + 2 * t, size.y, t}, walls);
    return ground;
}

} // namespace Content::PropKit
