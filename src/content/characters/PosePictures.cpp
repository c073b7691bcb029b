#include "content/characters/PosePictures.h"

#include "content/characters/BodyAnimations.h"
#include "content/characters/ClayBody.h"
#include "engine/render/Texture.h"

#include <map>

namespace Content {
namespace {

constexpr int PictureSize = 160;
/// The view: turned a little, and looking slightly down, so that forward-reaching limbs read.
constexpr float ViewYaw = 35;
constexpr float ViewPitch = 12;
/// Share of the picture left clear round the figure.
constexpr float Margin = 0.08F;
/// Metres of figure that the picture spans at the least.
constexpr float MinSpan = 1.1F;
/// The light's way, in view space, and how dark the shade side gets.
constexpr Vec3 LightDirection{-0.4F, 0.6F, -0.7F};
constexpr float ShadeFloor = 0.62F;

struct Projected {
    Vec2 point;
    float depth = 0;
};

/// Fills one triangle into the picture with a z-test, in the tone its facing gives it.
void Fill(Bitmap& picture, std::vector<float>& depth, const std::array<Projected, 3>& corner, float tone) {
    const Vec2 low = glm::floor(glm::min(corner[0].point, glm::min(corner[1].point, corner[2].point)));
    const Vec2 high = glm::ceil(glm::max(corner[0].point, glm::max(corner[1].point, corner[2].point)));
    const auto edge = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float area = edge(corner[0].point, corner[1].point, corner[2].point);
    if (std::abs(area) < 1e-6F)
        return;
    const Color32 shade = Color{tone, tone, tone * 0.97F}.ToBytes();
    for (int y = std::max(0, int(low.y)); y < std::min(PictureSize, int(high.y) + 1); ++y)
        for (int x = std::max(0, int(low.x)); x < std::min(PictureSize, int(high.x) + 1); ++x) {
            const Vec2 p{float(x) + 0.5F, float(y) + 0.5F};
            const float w0 = edge(corner[1].point, corner[2].point, p) / area;
            const float w1 = edge(corner[2].point, corner[0].point, p) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            const float z = w0 * corner[0].depth + w1 * corner[1].depth + w2 * corner[2].depth;
            float& nearest = depth[std::size_t(y) * PictureSize + std::size_t(x)];
            if (z >= nearest)
                continue;
            nearest = z;
            picture.At(x, y) = shade;
        }
}

SpritePtr Draw(std::string_view pose) {
    const std::vector<Vec3> posed = ClayBody::PosedPositions(PoseOf(pose));
    const Quat view = glm::inverse(FromEuler({ViewPitch, ViewYaw + 180, 0}));
    std::vector<Vec3> seen(posed.size());
    Bounds box;
    for (std::size_t i = 0; i < posed.size(); ++i) {
        seen[i] = view * posed[i];
        box.Encapsulate(seen[i]);
    }
    // Each pose fills its picture, though a small one is not blown up past half a body: a ball stays a ball.
    const float span = std::max({box.max.x - box.min.x, box.max.y - box.min.y, MinSpan});
    const float scale = float(PictureSize) * (1 - 2 * Margin) / span;
    const Vec2 middle{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
    const auto project = [&](Vec3 p) {
        return Projected{Vec2{p.x - middle.x, p.y - middle.y} * scale + Vec2{float(PictureSize) / 2}, p.z};
    };

    Bitmap picture{PictureSize, PictureSize};
    std::vector<float> depth(std::size_t(PictureSize * PictureSize), Infinity);
    const Mesh& mesh = *ClayBody::Mesh();
    const Vec3 light = glm::normalize(LightDirection);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = seen[mesh.indices[t]];
        const Vec3 b = seen[mesh.indices[t + 1]];
        const Vec3 c = seen[mesh.indices[t + 2]];
        const Vec3 normal = glm::cross(b - a, c - a);
        if (glm::length(normal) < 1e-9F)
            continue;
        const float lit = std::max(0.0F, glm::dot(glm::normalize(normal), light));
        Fill(picture, depth, {project(a), project(b), project(c)}, ShadeFloor + (1 - ShadeFloor) * lit);
    }
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(std::move(picture), TextureSettings{.mipmaps = true});
    return std::make_shared<Sprite>(std::move(sprite));
}

} // namespace

SpritePtr PosePicture(std::string_view pose) {
    static std::map<std::string, SpritePtr, std::less<>> pictures;
    const auto found = pictures.find(pose);
    if (found != pictures.end())
        return found->second;
    return pictures.emplace(std::string{pose}, Draw(pose)).first->second;
}

} // namespace Content
