#include "content/levels/HidingSpots.h"

#include "content/characters/BodyAnimations.h"

namespace Content {
namespace {

/// Lower props are stepped over rather than hidden against.
constexpr float MinCoverHeight = 0.7F;
/// Props whose underside is higher than this stand on something else.
constexpr float FloorTolerance = 0.05F;
/// From a prop's side to the feet of the body against it: room for a body leaning back on it.
constexpr float BodyClearance = 0.45F;
constexpr float BodyHeight = 1.8F;
/// About one spot for this much of a side's length.
constexpr float SpotSpacing = 1.6F;
/// Kept free between a spot and the zone's walls, and between a spot and the props it does not hide against: a body
/// must be able to walk in, and the walkable surface keeps its agents this far from anything solid, with some slack.
constexpr float WallMargin = 1.0F;
constexpr float PassageClearance = 0.6F;

Quat YawRotation(float yaw) {
    return glm::angleAxis(glm::radians(yaw), Axis::Up);
}

/// Whether a body standing at `point` would overlap `prop`.
bool Blocks(const Footprint& prop, Vec3 point) {
    if (prop.foot.y > BodyHeight || prop.foot.y + prop.size.y < MinCoverHeight * 0.5F)
        return false;
    const Vec3 local = glm::inverse(YawRotation(prop.yaw)) * (point - prop.foot);
    const Vec2 reach = Vec2{prop.size.x, prop.size.z} * 0.5F + PassageClearance;
    return std::abs(local.x) < reach.x && std::abs(local.z) < reach.y;
}

bool IsClear(std::span<const Footprint> props, const Footprint& against, Vec3 point, const Bounds& zone) {
    const Bounds inside{zone.min + Vec3{WallMargin, 0, WallMargin}, zone.max - Vec3{WallMargin, 0, WallMargin}};
    if (!inside.Contains({point.x, zone.min.y, point.z}))
        return false;
    return std::ranges::none_of(props,
                                [&](const Footprint& other) { return &other != &against && Blocks(other, point); });
}

void AddAlongSides(std::span<const Footprint> props, const Footprint& prop, const Bounds& zone,
                   std::vector<Placement>& spots) {
    const Quat rotation = YawRotation(prop.yaw);
    const Vec2 half = Vec2{prop.size.x, prop.size.z} * 0.5F;
    // Each side: its outward normal in the prop's frame, the way along it, and its half length.
    const std::array<std::tuple<Vec3, Vec3, float, float>, 4> sides{{
        {Axis::Forward, Axis::Right, half.x, 0},
        {-Axis::Forward, Axis::Right, half.x, 180},
        {Axis::Right, Axis::Forward, half.y, 90},
        {-Axis::Right, Axis::Forward, half.y, 270},
    }};
    for (const auto& [normal, along, halfLength, facing] : sides) {
        const float depth = normal.z != 0 ? half.y : half.x;
        const int count = std::max(1, int(2 * halfLength / SpotSpacing));
        for (int i = 0; i < count; ++i) {
            const float offset = (float(i) + 0.5F) / float(count) * 2 * halfLength - halfLength;
            const Vec3 local = normal * (depth + BodyClearance) + along * offset;
            const Vec3 point = Vec3{prop.foot.x, zone.min.y, prop.foot.z} + rotation * local;
            if (IsClear(props, prop, point, zone))
                spots.push_back({point, YawRotation(prop.yaw + facing)});
        }
    }
}

/// A posed body may touch what it leans on by this much, so a capsule fitted to the body still counts as fitting.
constexpr float PoseFitSlack = 0.02F;
/// A hiding body stands this far above the floor, clear of rugs.
constexpr float PoseLift = 0.05F;

/// Whether the upright capsule of radius `radius` standing at `center` from `bottom` to `top` touches `prop`.
bool Touches(const Footprint& prop, Vec3 center, float radius, float bottom, float top) {
    if (prop.foot.y >= top || prop.foot.y + prop.size.y <= bottom)
        return false;
    const Vec3 local = glm::inverse(YawRotation(prop.yaw)) * (center - prop.foot);
    const float dx = std::max(std::abs(local.x) - prop.size.x / 2, 0.0F);
    const float dz = std::max(std::abs(local.z) - prop.size.z / 2, 0.0F);
    return dx * dx + dz * dz < radius * radius;
}

bool PoseFits(std::span<const Footprint> props, const Bounds& zone, const Placement& place, const Capsule& capsule) {
    const Vec3 center = place.position + place.rotation * capsule.center;
    const float radius = capsule.radius - PoseFitSlack;
    const float bottom = place.position.y + PoseLift;
    const float top = bottom + capsule.height;
    const bool inZone = center.x - radius > zone.min.x && center.x + radius < zone.max.x &&
                        center.z - radius > zone.min.z && center.z + radius < zone.max.z && top < zone.max.y;
    return inZone && std::ranges::none_of(
                         props, [&](const Footprint& prop) { return Touches(prop, center, radius, bottom, top); });
}

} // namespace

std::vector<Vantro::AI::HidingSpot> BakeHidingSpots(std::span<const Placement> placements,
                                                    std::span<const Footprint> props, const Bounds& zone) {
    std::vector<Vantro::AI::HidingSpot> spots;
    for (const Placement& place : placements) {
        std::vector<std::string> forbidden;
        for (const PoseShape& shape : PoseShapes())
            if (std::ranges::find(PoseNames, shape.pose) != PoseNames.end() &&
                !PoseFits(props, zone, place, shape.capsule))
                forbidden.emplace_back(shape.pose);
        spots.push_back({place.position, ToEuler(place.rotation), std::move(forbidden)});
    }
    return spots;
}

std::vector<Placement> FindHidingSpots(std::span<const Footprint> props, const Bounds& zone) {
    std::vector<Placement> spots;
    for (const Footprint& prop : props)
        if (prop.size.y >= MinCoverHeight && prop.foot.y <= zone.min.y + FloorTolerance)
            AddAlongSides(props, prop, zone, spots);
    return spots;
}

} // namespace Content
