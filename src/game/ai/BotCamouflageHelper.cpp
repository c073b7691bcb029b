#include "game/ai/BotCamouflageHelper.h"

#include "engine/animation/Animator.h"
#include "engine/core/Noise.h"
#include "engine/render/Renderer.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotCamouflageConfig.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/PlayerRoleManager.h"

namespace Vantro::AI {
namespace {

/// Without a skeleton the body is sampled at these shares of its half-height below and above its middle.
constexpr float FallbackFeetDrop = 0.8F;
constexpr float FallbackSpread = 0.6F;
/// Without hips the body's axis starts this share of its half-height below its middle.
constexpr float FallbackHipsDrop = 0.6F;
/// The body's axis needs this much length, squared, to straighten the origins onto it.
constexpr float MinAxisLengthSquared = 0.01F;
/// The dirt's lattice repeats this many times across the texture, and its two thresholds.
constexpr float DirtScale = 12;
constexpr float DarkDirt = 0.3F;
constexpr float LightDirt = 0.65F;
/// Steps of the grid of points painted inside each triangle, in its barycentric coordinates.
constexpr float TriangleGridStep = 0.2F;
constexpr float TriangleGridEnd = 1.01F;

constexpr std::size_t DirectionCount = BotCamouflageHelper::DirectionNames.size();
constexpr std::size_t DownIndex = 4;
/// The directions that look sideways, from which the base colour is taken first.
constexpr std::size_t SidewaysCount = 4;

/// One ray that found a surface: which origin and direction it left from, and what it hit.
struct RaySample {
    std::size_t segment;
    std::size_t direction;
    RayHit hit;
};

/// What the rays of one painting found, by origin and direction.
struct SampleGrid {
    std::vector<Vec3> origins;
    std::array<Vec3, DirectionCount> directions;
    std::vector<std::array<Color, DirectionCount>> colors;
    std::vector<std::array<bool, DirectionCount>> hit;
    std::vector<std::array<float, DirectionCount>> distance;

    /// Where the ray of a cell that hit met the surface.
    Vec3 HitPoint(std::size_t s, std::size_t d) const { return origins[s] + directions[d] * distance[s][d]; }
};

Animator* FindAnimator(const SceneObject& bot) {
    Animator* own = bot.Get<Animator>();
    return own ? own : bot.GetInChildren<Animator>(Inactive::Include);
}

std::optional<Vec3> BonePosition(const Animator* animator, HumanBone bone) {
    const SceneObject* object = animator ? animator->Bone(bone) : nullptr;
    return object ? std::optional{object->Position()} : std::nullopt;
}

/// Feet, chest and head from the skeleton, or three points spread over the body's box.
std::vector<Vec3> SkeletonOrigins(const SceneObject& bot, Vec3 center, float halfHeight) {
    const Animator* animator = FindAnimator(bot);
    const auto left = BonePosition(animator, HumanBone::LeftFoot);
    const auto right = BonePosition(animator, HumanBone::RightFoot);
    auto chest = BonePosition(animator, HumanBone::Chest);
    if (!chest)
        chest = BonePosition(animator, HumanBone::Spine);
    const auto head = BonePosition(animator, HumanBone::Head);
    if (chest && head) {
        Vec3 feet = center - FallbackFeetDrop * halfHeight * Axis::Up;
        if (left && right)
            feet = (*left + *right) * 0.5F;
        else if (left || right)
            feet = left ? *left : *right;
        return {feet, *chest, *head};
    }
    return {center - FallbackSpread * halfHeight * Axis::Up, center, center + FallbackSpread * halfHeight * Axis::Up};
}

std::vector<Vec3> SegmentOrigins(const SceneObject& bot, Vec3 center, float halfHeight) {
    // Fewer than two set bones leave nothing to take a base colour from, so the skeleton stands in for them.
    if (const auto* config = bot.Get<BotCamouflageConfig>(); config && config->HasCustomBones()) {
        std::vector<Vec3> origins = config->GetSegmentOrigins();
        if (origins.size() >= 2)
            return origins;
    }
    return SkeletonOrigins(bot, center, halfHeight);
}

/// Moves the origins onto the line from the hips to the head, so that every one samples from inside the body.
void StraightenOntoBodyAxis(const SceneObject& bot, Vec3 center, float halfHeight, std::vector<Vec3>& origins) {
    const Animator* animator = FindAnimator(bot);
    const Vec3 up = bot.Up();
    const Vec3 base = BonePosition(animator, HumanBone::Hips).value_or(center - FallbackHipsDrop * halfHeight * up);
    const Vec3 top = BonePosition(animator, HumanBone::Head).value_or(center + halfHeight * up);
    const Vec3 span = top - base;
    const Vec3 axis = glm::length(span) > 1e-5F ? glm::normalize(span) : Vec3{};
    if (glm::dot(axis, axis) <= MinAxisLengthSquared)
        return;
    for (Vec3& origin : origins)
        origin = base + axis * glm::dot(origin - base, axis);
}

std::array<bool, DirectionCount> DirectionSwitches(const BotCamouflageConfig* config, std::string_view pose) {
    if (const PoseCamouflageSettings* settings = config ? config->GetSettingsForPose(pose) : nullptr)
        return settings->Switches();
    std::array<bool, DirectionCount> all{};
    all.fill(true);
    return all;
}

/// The bot's painter, set up; one is added beside the body's renderer, where it can paint, when the bot has none.
HiderTexturePainter* PainterFor(SceneObject& bot, SkinnedMeshRenderer* skinned) {
    auto* painter = bot.GetInChildren<HiderTexturePainter>(Inactive::Include);
    if (!painter)
        painter = &(skinned ? skinned->Object() : bot).Add<HiderTexturePainter>();
    painter->Initialize();
    return painter;
}

/// The posed mesh's vertices in the world, at unit scale.
std::vector<Vec3> WorldVertices(const Mesh& posed, const SceneObject& body) {
    const Vec3 position = body.Position();
    const Quat rotation = body.Rotation();
    std::vector<Vec3> world(posed.positions.size());
    std::ranges::transform(posed.positions, world.begin(), [&](Vec3 p) { return position + rotation * p; });
    return world;
}

/// The origins along the body and the six directions of the bot, with empty cells for what the rays will find.
SampleGrid LayOutRays(const SceneObject& bot, const Bounds& body) {
    const Vec3 center = body.Center();
    const float halfHeight = body.Size().y / 2;
    SampleGrid grid;
    grid.directions = {bot.Forward(), -bot.Forward(), bot.Right(), -bot.Right(), -bot.Up(), bot.Up()};
    grid.origins = SegmentOrigins(bot, center, halfHeight);
    StraightenOntoBodyAxis(bot, center, halfHeight, grid.origins);
    grid.colors.assign(grid.origins.size(), {});
    grid.hit.assign(grid.origins.size(), {});
    grid.distance.assign(grid.origins.size(), {});
    return grid;
}

/// Casts every switched-on ray and keeps the nearest hit of each on something other than the bot.
std::vector<RaySample> CastRays(const SceneObject& bot, const BotCamouflageConfig* config, std::string_view pose,
                                SampleGrid& grid) {
    const float length = config ? config->maxRayDistance : BotCamouflageHelper::DefaultRayDistance;
    const QueryFilter filter{.layers = LayerMask::AllExcept(Layer::Player, Layer::IgnoreRaycast)};
    const std::array<bool, DirectionCount> switches = DirectionSwitches(config, pose);
    std::vector<RaySample> samples;
    for (std::size_t s = 0; s < grid.origins.size(); ++s) {
        for (std::size_t d = 0; d < DirectionCount; ++d) {
            if (!switches[d])
                continue;
            const RayHit* nearest = nullptr;
            const std::vector<RayHit> hits = Physics::RaycastAll({grid.origins[s], grid.directions[d]}, length, filter);
            for (const RayHit& hit : hits)
                if (hit.collider && !hit.Object().IsWithin(bot) && (!nearest || hit.distance < nearest->distance))
                    nearest = &hit;
            if (!nearest)
                continue;
            grid.hit[s][d] = true;
            grid.distance[s][d] = nearest->distance;
            samples.push_back({s, d, *nearest});
        }
    }
    return samples;
}

/// The nearest sideways surface at the second origin, else the floor below the first, else whatever the second saw.
Color BaseColor(const SampleGrid& grid) {
    const auto& hit = grid.hit[1];
    std::optional<std::size_t> nearest;
    for (std::size_t d = 0; d < SidewaysCount; ++d)
        if (hit[d] && (!nearest || grid.distance[1][d] < grid.distance[1][*nearest]))
            nearest = d;
    if (nearest)
        return grid.colors[1][*nearest];
    if (grid.hit[0][DownIndex])
        return grid.colors[0][DownIndex];
    for (std::size_t d = 0; d < DirectionCount; ++d)
        if (hit[d])
            return grid.colors[1][d];
    return BotCamouflageHelper::Grey;
}

/// The cell whose hit point lies nearest `point`; the earlier segment, then direction, keeps a tie.
std::optional<std::pair<std::size_t, std::size_t>> NearestCell(const SampleGrid& grid, Vec3 point) {
    std::optional<std::pair<std::size_t, std::size_t>> best;
    float bestDistance = 0;
    for (std::size_t s = 0; s < grid.origins.size(); ++s)
        for (std::size_t d = 0; d < DirectionCount; ++d) {
            if (!grid.hit[s][d])
                continue;
            const Vec3 offset = grid.HitPoint(s, d) - point;
            const float distance = glm::dot(offset, offset);
            if (!best || distance < bestDistance) {
                best = {s, d};
                bestDistance = distance;
            }
        }
    return best;
}

/// Points spread over each triangle of the body, each in the colour of the surface nearest that triangle.
std::vector<HiderTexturePainter::ColoredPoint> TrianglePaint(const SampleGrid& grid, const Mesh& mesh,
                                                             std::span<const Vec3> world,
                                                             const BotCamouflageConfig* config) {
    const bool dirty = config && config->enableDirtyPaint;
    std::vector<HiderTexturePainter::ColoredPoint> pairs;
    pairs.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::array<std::uint32_t, 3> corner{mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (std::ranges::any_of(corner, [&](std::uint32_t i) { return i >= world.size() || i >= mesh.uvs.size(); }))
            continue;
        const Vec3 middle = (world[corner[0]] + world[corner[1]] + world[corner[2]]) / 3.0F;
        const auto cell = NearestCell(grid, middle);
        if (!cell)
            continue;
        const Color color = grid.colors[cell->first][cell->second];
        const Vec2 uv0 = mesh.uvs[corner[0]];
        const Vec2 edge1 = mesh.uvs[corner[1]] - uv0;
        const Vec2 edge2 = mesh.uvs[corner[2]] - uv0;
        for (float u = 0; u <= TriangleGridEnd; u += TriangleGridStep)
            for (float v = 0; v <= TriangleGridEnd - u; v += TriangleGridStep) {
                const Vec2 uv = uv0 + edge1 * u + edge2 * v;
                const float tint = dirty ? BotCamouflageHelper::GetQuantizedTint(uv, config->dirtyPaintIntensity) : 1;
                pairs.emplace_back(uv, Color{color.r * tint, color.g * tint, color.b * tint, color.a * tint});
            }
    }
    return pairs;
}

} // namespace

/// Counts one running painting job for as long as it lives, so that every way a job ends, its bot or scene going
/// included, gives the count back.
class BotCamouflageHelper::TaskScope {
public:
    TaskScope() { ++_activePaintingTasks; }
    ~TaskScope() { --_activePaintingTasks; }
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
};

void BotCamouflageHelper::PaintBotFromEnvironment(SceneObject& botObject, std::string_view currentPose,
                                                  float darkenMultiplier) {
    Component* owner = botObject.GetInParents<Component>();
    if (!owner)
        return;
    owner->StartRoutine(PaintJob(botObject, std::string{currentPose}, darkenMultiplier));
}

float BotCamouflageHelper::GetQuantizedTint(Vec2 uv, float intensity) {
    const float noise = PerlinNoise(uv * DirtScale);
    if (noise < DarkDirt)
        return 1 - intensity;
    if (noise < LightDirt)
        return 1 - 0.5F * intensity;
    return 1;
}

Routine BotCamouflageHelper::PaintJob(Handle<SceneObject> bot, std::string pose, float darkenMultiplier) {
    const TaskScope counted;
    _lastDebugRays.clear();
    SceneObject* object = bot.Get();
    if (!object)
        co_return;
    auto* skinned = object->GetInChildren<SkinnedMeshRenderer>(Inactive::Include);
    const Handle<HiderTexturePainter> paintable = PainterFor(*object, skinned);
    if (!skinned)
        co_return;
    Mesh posed;
    skinned->Bake(posed);
    if (posed.positions.empty() || posed.indices.empty() || posed.uvs.empty())
        co_return;
    const std::vector<Vec3> world = WorldVertices(posed, skinned->Object());
    const auto* config = object->Get<BotCamouflageConfig>();
    SampleGrid grid = LayOutRays(*object, skinned->WorldBounds());
    const std::vector<RaySample> samples = CastRays(*object, config, pose, grid);

    // Each sample draws a little picture: a few a frame keep several bots painting at once from stalling one.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const RaySample& sample = samples[i];
        grid.colors[sample.segment][sample.direction] = GetColorFromHit(sample.hit, darkenMultiplier, bot.Get());
        if (i % SamplesPerFrame == 0)
            co_await NextFrame{};
    }
    object = bot.Get();
    if (!object)
        co_return;
    // The samples switched the bot's renderers off and on again; the match's rule decides what is really shown.
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    if (auto* brain = object->Get<BotAIController>(); brain && roles)
        brain->UpdateVisibilityForLocalPlayer(roles->currentRole);
    HiderTexturePainter* painter = paintable.Get();
    if (!painter)
        co_return;
    painter->FillWithColor(BaseColor(grid));
    const auto pairs = TrianglePaint(grid, posed, world, config);
    painter->PaintBatchMultiColor(pairs, TriangleBrushSize);
}

} // namespace Vantro::AI
