#include "content/levels/PropKit.h"

#include "content/levels/RoundedBox.h"
#include "content/shapes/ShapeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <map>

namespace Content::PropKit {
namespace {

constexpr int TextureSize = 256;
/// A block's edges are rounded by at most this share of its smallest side, so that thin boards stay boards.
constexpr float MaxBevelShare = 0.45F;
/// A drum's sides grow with its radius, from a thin post's to a barrel's: the rim stays smooth at any size.
constexpr float DrumSidesPerMetre = 120;
constexpr int MinDrumSides = 10;
constexpr int MaxDrumSides = 28;

/// How strongly each pattern's accent shows at a pixel, 0..1, for u and v in 0..1 across one metre. The features are
/// bold, as on toys: a few wide boards, stripes and dots a metre, not a fine print.
float PatternWeight(Pattern pattern, float u, float v) {
    switch (pattern) {
    case Pattern::Plain: return 0;
    case Pattern::Planks: {
        constexpr float Boards = 3;
        const float board = std::fmod(v * Boards, 1.0F);
        const float row = std::floor(v * Boards);
        const float grain = 0.5F + 0.5F * std::sin((u * 5 + row * 1.7F + 0.3F * std::sin(v * 40)) * 6.283F);
        const float seam = board < 0.04F ? 1.0F : 0.0F;
        // Boards end at staggered joints.
        const float joint = std::fmod(u + row * 0.37F, 1.0F) < 0.015F ? 0.8F : 0.0F;
        return std::max(seam, joint) + 0.16F * grain + 0.08F * (std::fmod(row * 0.618F, 1.0F) - 0.5F);
    }
    case Pattern::Tiles: {
        constexpr float Tiles = 2;
        const bool grout = std::fmod(u * Tiles, 1.0F) < 0.04F || std::fmod(v * Tiles, 1.0F) < 0.04F;
        return grout ? 1.0F : 0.0F;
    }
    case Pattern::Brick: {
        constexpr float Courses = 4;
        const float course = std::floor(v * Courses);
        const float along = std::fmod(u * 2 + course * 0.5F, 1.0F);
        const bool mortar = std::fmod(v * Courses, 1.0F) < 0.1F || along < 0.05F;
        return mortar ? 1.0F : 0.12F * std::fmod(course * 0.37F + std::floor(u * 2 + course * 0.5F) * 0.61F, 1.0F);
    }
    case Pattern::Stripes: return std::fmod(u * 2, 1.0F) < 0.5F ? 1.0F : 0.0F;
    case Pattern::Dots: {
        constexpr float Dots = 2;
        const Vec2 cell{std::fmod(u * Dots, 1.0F) - 0.5F, std::fmod(v * Dots, 1.0F) - 0.5F};
        // A soft rim keeps the dots round when seen at a slant.
        return 1 - glm::smoothstep(0.2F, 0.23F, glm::length(cell));
    }
    case Pattern::Fabric: {
        const float weave = std::sin(u * 48 * 3.1416F) * std::sin(v * 48 * 3.1416F);
        const bool check = (int(std::floor(u * 2)) + int(std::floor(v * 2))) % 2 == 0;
        return 0.2F + 0.15F * weave + (check ? 0.25F : 0.0F);
    }
    case Pattern::Rings: {
        // Bands round the middle of each metre, as on a target or a ripple.
        constexpr float Bands = 5;
        const float distance = glm::length(Vec2{u - 0.5F, v - 0.5F});
        return std::fmod(distance * Bands * 2, 1.0F) < 0.5F ? 1.0F : 0.0F;
    }
    case Pattern::Zigzag: {
        constexpr float Teeth = 3;
        const float tooth = std::abs(std::fmod(u * Teeth, 1.0F) - 0.5F);
        return std::fmod(v * 2 + tooth, 0.5F) < 0.25F ? 1.0F : 0.0F;
    }
    case Pattern::Waves: {
        const float crest = 0.08F * std::sin(u * 6.283F);
        return std::fmod(v + crest + 1, 0.5F) < 0.22F ? 1.0F : 0.0F;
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
    // Shared while a level uses them, and let go with it: held for good, every level's patterns would stay in
    // memory, and on the GPU, after the player has left that level.
    static std::map<std::tuple<int, std::uint32_t, std::uint32_t>, std::weak_ptr<Texture>> textures;
    const auto key = std::tuple{int(pattern), std::bit_cast<std::uint32_t>(base.ToBytes()),
                                std::bit_cast<std::uint32_t>(accent.ToBytes())};
    std::weak_ptr<Texture>& cached = textures[key];
    TexturePtr texture = cached.lock();
    if (!texture) {
        texture = MakePattern(pattern, base, accent);
        cached = texture;
    }
    return MakeMaterial({.shader = shader, .color = Colors::White, .texture = texture});
}

SceneObject& Block(SceneObject& parent, std::string name, Vec3 center, Vec3 size, const MaterialPtr& material,
                   float bevel) {
    SceneObject& block = parent.AddChild(std::move(name), center);
    const float radius = std::min(bevel, glm::min(size.x, glm::min(size.y, size.z)) * MaxBevelShare);
    block.Add<MeshRenderer>(RoundedBox(size, radius), material);
    block.Add<BoxCollider>(size);
    return block;
}

SceneObject& StandingBlock(SceneObject& parent, std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material,
                           float yaw) {
    SceneObject& block = Block(parent, std::move(name), foot + Vec3{0, size.y / 2, 0}, size, material, PropBevel);
    block.SetLocalRotation(glm::angleAxis(glm::radians(yaw), Axis::Up));
    return block;
}

SceneObject& Pillow(SceneObject& parent, std::string name, Vec3 foot, Vec3 size, const MaterialPtr& material) {
    // How much of the pillow's bounds is solid: its rounded sides leave the corners empty.
    constexpr float SolidShare = 0.85F;
    constexpr float Puff = 0.45F;
    SceneObject& pillow = parent.AddChild(std::move(name), foot + Vec3{0, size.y / 2, 0});
    ShapeBuilder shape{"Pillow"};
    shape.Map(Mapping::Metres).RoundedBox(size, glm::min(size.x, glm::min(size.y, size.z)) * Puff, 5);
    pillow.Add<MeshRenderer>(shape.Finish(), material);
    pillow.Add<BoxCollider>(size * SolidShare);
    return pillow;
}

SceneObject& Cylinder(SceneObject& parent, std::string name, Vec3 foot, float radius, float height,
                      const MaterialPtr& material) {
    SceneObject& drum = parent.AddChild(std::move(name), foot + Vec3{0, height / 2, 0});
    ShapeBuilder shape{"Drum"};
    // Sides enough for a smooth rim at a drum's size; a post as thin as a broom handle needs far fewer.
    const int sides = std::clamp(int(radius * DrumSidesPerMetre), MinDrumSides, MaxDrumSides);
    shape.Map(Mapping::Metres).Cylinder(radius, height, std::min(PropBevel, radius / 2), sides);
    const MeshPtr mesh = shape.Finish();
    drum.Add<MeshRenderer>(mesh, material);
    // A capsule only fits a drum taller than it is wide: a wide one would be a ball standing up out of it.
    if (height >= 2 * radius)
        drum.Add<CapsuleCollider>(Capsule{.height = height, .radius = radius});
    else
        drum.Add<MeshCollider>(mesh, MeshCollider::Form::Convex);
    return drum;
}

SceneObject& Ball(SceneObject& parent, std::string name, Vec3 foot, float radius, const MaterialPtr& material) {
    SceneObject& ball = parent.AddChild(std::move(name), foot + Vec3{0, radius, 0});
    ShapeBuilder shape{"Ball"};
    shape.Map(Mapping::Metres).Ellipsoid(Vec3{radius}, 16);
    ball.Add<MeshRenderer>(shape.Finish(), material);
    ball.Add<SphereCollider>(radius);
    return ball;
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
