// The sampling half of BotCamouflageHelper: from one ray hit on the level to the colour a bot paints there.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/ai/BotCamouflageHelper.h"

namespace Vantro::AI {
namespace {

/// The hit normal must be at least this long, squared, to aim the camera by it.
constexpr float MinNormalLengthSquared = 0.01F;
/// A texture coordinate this short, squared, was never set: the texture's middle stands in.
constexpr float UnsetCoordinateSquared = 1e-10F;
constexpr Vec2 TextureMiddle{0.5F, 0.5F};
/// The texel read is the mean over a square this wide around the coordinate, in texture units.
constexpr float TexelWindow = 0.02F;
constexpr int TexelWindowSamples = 3;

float Luminance(Color c) {
    return 0.299F * c.r + 0.587F * c.g + 0.114F * c.b;
}

Color Darken(Color c, float multiplier) {
    if (multiplier == 1)
        return {c.r, c.g, c.b, 1};
    const auto raise = [&](float channel) { return std::pow(std::clamp(channel, 0.0F, 1.0F), multiplier); };
    return {raise(c.r), raise(c.g), raise(c.b), 1};
}

/// Switches a body's renderers off for one picture and back on when it goes, whatever happens in between.
class HiddenRenderers {
public:
    explicit HiddenRenderers(const SceneObject* body) {
        if (!body)
            return;
        for (Renderer* renderer : body->GetAllInChildren<Renderer>(Inactive::Include))
            if (renderer->IsEnabled()) {
                renderer->SetEnabled(false);
                _hidden.emplace_back(renderer);
            }
    }
    ~HiddenRenderers() {
        for (const Handle<Renderer>& renderer : _hidden)
            if (renderer)
                renderer->SetEnabled(true);
    }
    HiddenRenderers(const HiddenRenderers&) = delete;
    HiddenRenderers& operator=(const HiddenRenderers&) = delete;

private:
    std::vector<Handle<Renderer>> _hidden;
};

Renderer* FindRenderer(const SceneObject& object) {
    if (Renderer* own = object.Get<Renderer>())
        return own;
    if (Renderer* parent = object.Parent() ? object.Parent()->GetInParents<Renderer>() : nullptr)
        return parent;
    return object.GetInChildren<Renderer>(Inactive::Include);
}

/// The sub-mesh that holds triangle `triangle` of `mesh`; 0 when none does.
std::size_t SubMeshOfTriangle(const Mesh& mesh, int triangle) {
    if (triangle < 0)
        return 0;
    const auto position = std::size_t(triangle) * 3;
    for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const SubMesh& sub = mesh.subMeshes[s];
        if (position >= sub.firstIndex && position < std::size_t(sub.firstIndex) + sub.indexCount)
            return s;
    }
    return 0;
}

/// The sub-mesh whose triangle centre lies nearest `local`; the earlier one keeps a tie.
std::size_t SubMeshNearest(const Mesh& mesh, Vec3 local) {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const SubMesh& sub = mesh.subMeshes[s];
        for (std::size_t i = sub.firstIndex; i + 2 < std::size_t(sub.firstIndex) + sub.indexCount; i += 3) {
            if (i + 2 >= mesh.indices.size())
                break;
            const auto corner = [&](std::size_t k) {
                const std::uint32_t index = mesh.indices[i + k];
                return index < mesh.positions.size() ? mesh.positions[index] : Vec3{};
            };
            const Vec3 offset = (corner(0) + corner(1) + corner(2)) / 3.0F - local;
            if (const float distance = glm::dot(offset, offset); distance < bestDistance) {
                bestDistance = distance;
                best = s;
            }
        }
    }
    return best;
}

/// The material slot under the hit: by the hit triangle on a mesh collider, else by the nearest triangle.
std::size_t MaterialSlot(const RayHit& hit, const Renderer& renderer) {
    if (renderer.materials.size() <= 1)
        return 0;
    if (const auto* collider = dynamic_cast<const MeshCollider*>(hit.collider.Get())) {
        const MeshPtr& mesh = collider->GetMesh();
        return mesh && mesh->isReadable ? SubMeshOfTriangle(*mesh, hit.triangleIndex) : 0;
    }
    MeshPtr mesh;
    if (const auto* plain = dynamic_cast<const MeshRenderer*>(&renderer))
        mesh = plain->mesh;
    else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        mesh = skinned->mesh;
    if (!mesh || !mesh->isReadable)
        return 0;
    return SubMeshNearest(*mesh, renderer.Object().PointToLocal(hit.point));
}

/// The mean of a few texels across a small square around `uv`.
Color TexelAround(const Texture& texture, Vec2 uv) {
    const Vec2 corner = glm::clamp(uv - TexelWindow / 2, Vec2{0}, Vec2{1});
    Color sum{0, 0, 0, 0};
    for (int y = 0; y < TexelWindowSamples; ++y)
        for (int x = 0; x < TexelWindowSamples; ++x) {
            const Vec2 offset = (Vec2{float(x), float(y)} + 0.5F) / float(TexelWindowSamples) * TexelWindow;
            const Color texel = texture.Pixels().Sample(corner + offset);
            sum = {sum.r + texel.r, sum.g + texel.g, sum.b + texel.b, 1};
        }
    const float count = float(TexelWindowSamples * TexelWindowSamples);
    return {sum.r / count, sum.g / count, sum.b / count, 1};
}

} // namespace

Color BotCamouflageHelper::GetColorFromHit(const RayHit& hit, float darkenMultiplier, SceneObject* botObject) {
    if (!hit.collider)
        return Grey;
    const Color seen = SampleWallColorWithMiniCamera(hit, botObject);
    if (Luminance(seen) > MinSampleLuminance)
        return Darken(seen, darkenMultiplier);
    const std::optional<Color> material = MaterialColor(hit);
    return material ? Darken(*material, darkenMultiplier) : Grey;
}

std::optional<Color> BotCamouflageHelper::MaterialColor(const RayHit& hit) {
    const Renderer* renderer = FindRenderer(hit.Object());
    if (!renderer || renderer->materials.empty())
        return std::nullopt;
    const std::size_t slot = MaterialSlot(hit, *renderer);
    const MaterialPtr& material = renderer->materials[slot < renderer->materials.size() ? slot : 0];
    if (!material)
        return std::nullopt;
    const Color tint = renderer->colorOverride.value_or(material->color);
    if (!material->texture)
        return tint;
    const bool unset = glm::dot(hit.textureCoord, hit.textureCoord) < UnsetCoordinateSquared;
    const Color texel = TexelAround(*material->texture, unset ? TextureMiddle : hit.textureCoord);
    return Color{tint.r * texel.r * TexelShade, tint.g * texel.g * TexelShade, tint.b * texel.b * TexelShade, 1};
}

Color BotCamouflageHelper::SampleWallColorWithMiniCamera(const RayHit& hit, SceneObject* botToIgnore) {
    if (!hit.collider)
        return Grey;
    Camera& camera = SharedCamera();
    const Vec3 normal =
        glm::dot(hit.normal, hit.normal) > MinNormalLengthSquared ? glm::normalize(hit.normal) : Axis::Up;
    camera.Object().SetPosition(hit.point + SampleCameraDistance * normal);
    camera.Object().SetRotation(LookRotation(-normal));

    Bitmap picture;
    {
        const HiddenRenderers hidden{botToIgnore};
        picture = camera.Render({SampleSize, SampleSize});
    }
    if (picture.pixels.empty())
        return Colors::Black;
    float r = 0;
    float g = 0;
    float b = 0;
    for (const Color32 pixel : picture.pixels) {
        r += float(pixel.r);
        g += float(pixel.g);
        b += float(pixel.b);
    }
    const float scale = 1.0F / (float(picture.pixels.size()) * 255);
    return {r * scale, g * scale, b * scale, 1};
}

Camera& BotCamouflageHelper::SharedCamera() {
    if (Camera* existing = _sharedCam.Get())
        return *existing;
    SceneObject& object = SceneObject::CreateInactive("[BotCamouflage_SharedCamera]");
    object.KeepAcrossScenes();
    Camera& camera = object.Add<Camera>();
    // Switched off, so it is never the main view and draws only when asked.
    camera.SetEnabled(false);
    camera.clearColor = Colors::Black;
    camera.fieldOfView = SampleFieldOfView;
    camera.nearPlane = SampleNearPlane;
    camera.farPlane = SampleFarPlane;
    camera.cullingMask = LayerMask::AllExcept(Layer::UI);
    object.SetActive(true);
    _sharedCam = camera;
    return camera;
}

} // namespace Vantro::AI
