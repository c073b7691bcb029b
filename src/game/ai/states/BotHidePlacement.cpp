// Where a hider bot hides: a reserved spot of the level, else a free place searched on the game zone's floor with its
// back to a wall, else a hider spawn point.
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotHidingSpotBaker.h"
#include "game/ai/states/BotHideState.h"
#include "game/match/GameLevelContext.h"

namespace Vantro::AI::States {
namespace {

/// The level's solid geometry, as every placement query sees it.
constexpr QueryFilter Solid{.layers = LayerMask::AllExcept(Layer::IgnoreRaycast), .triggers = Triggers::Ignore};

/// The body's capsule when the bot has no character controller.
constexpr Capsule FallbackCapsule{.height = 2, .radius = 0.4F, .center = {0, 1, 0}};
constexpr int FloorSearchTries = 30;
/// Searched places keep this far inside the floor's edges, m.
constexpr float FloorEdgeMargin = 1;
/// Rays start this far above the floor's top, and the ceiling probe looks this far up, or assumes this room.
constexpr float FloorProbeLift = 0.1F;
constexpr float CeilingProbeLength = 20;
constexpr float AssumedHeadroom = 10;
constexpr float MinDropLift = 0.1F;
constexpr float DropCeilingGap = 0.5F;
/// How far from a drop's hit or a wall's foot the navigation mesh is looked for, m.
constexpr float DropMeshRadius = 1.5F;
constexpr float WallMeshRadius = 2;
/// The wall is looked for this far away from this height, and the body stands off it by a random gap in this range.
constexpr float WallSearchLength = 15;
constexpr float ProbeHeight = 0.5F;
constexpr float MinWallGap = 0.05F;
constexpr float MaxWallGap = 0.4F;
/// The room check's capsule stands this much above the floor, which it would otherwise always touch.
constexpr float RoomCheckLift = 0.05F;
constexpr float MinDirectionLength = 0.00001F;

/// The wall that a body turns its back to is looked for this far, m, in this many directions.
constexpr float WallTurnReach = 3;
constexpr int WallTurnDirections = 8;

/// The nearest solid hit along the ray that is not part of `self`, whose posed body the ray may start inside.
std::optional<RayHit> RaycastPast(const SceneObject& self, const Ray& ray, float length) {
    std::optional<RayHit> nearest;
    for (RayHit& hit : Physics::RaycastAll(ray, length, Solid))
        if (!hit.Object().IsWithin(self) && (!nearest || hit.distance < nearest->distance))
            nearest = std::move(hit);
    return nearest;
}

} // namespace

BotHideState::Hideout BotHideState::TeleportToHidingSpot() const {
    const SceneObject& body = _bot->Object();
    Hideout hideout{body.Position(), body.Rotation(), std::string{Random().Pick(HiderPoses)}};
    const GameLevelContext* level = GameLevelContext::Instance();
    if (BotHidingSpotBaker* spots = level ? level->HidingSpotBaker.Get() : nullptr)
        if (const auto spot = spots->TryGetSpot(HiderPoses, body.Position())) {
            return {spot->position, spot->rotation, spot->pose, true};
        }
    if (const auto searched = SearchFloorForRoom()) {
        hideout.position = *searched;
        return hideout;
    }
    if (level) {
        // A spawn entry whose point is gone falls through to the bot's own place.
        std::vector<const SceneObject*> spawns;
        for (const Handle<SceneObject>& point : level->HiderSpawnPoints)
            if (const SceneObject* spawn = point.Get())
                spawns.push_back(spawn);
        if (!spawns.empty())
            hideout.position = Random().Pick(spawns)->Position();
    }
    return hideout;
}

std::optional<Vec3> BotHideState::SearchFloorForRoom() const {
    const GameLevelContext* level = GameLevelContext::Instance();
    const Collider* floor = level ? level->GameZoneFloor.Get() : nullptr;
    if (!floor)
        return std::nullopt;
    const auto* controller = _bot->Object().Get<CharacterController>();
    const Capsule capsule = controller ? controller->Shape() : FallbackCapsule;
    const float reach = std::max(0.0F, capsule.height / 2 - capsule.radius);
    const Bounds bounds = floor->WorldBounds();
    RandomGenerator& random = Random();

    for (int attempt = 0; attempt < FloorSearchTries; ++attempt) {
        const float x = random.Range(bounds.min.x + FloorEdgeMargin, bounds.max.x - FloorEdgeMargin);
        const float z = random.Range(bounds.min.z + FloorEdgeMargin, bounds.max.z - FloorEdgeMargin);
        const Vec3 start{x, bounds.max.y + FloorProbeLift, z};
        const SceneObject& self = _bot->Object();
        const auto ceiling = RaycastPast(self, {start, Axis::Up}, CeilingProbeLength);
        const float headroom = ceiling ? ceiling->distance : AssumedHeadroom;
        const Vec3 dropFrom = start + Axis::Up * std::max(headroom - DropCeilingGap, MinDropLift);
        const auto drop = RaycastPast(self, {dropFrom, Axis::Down}, headroom);
        if (!drop)
            continue;
        auto place = NavMesh::SamplePosition(drop->point, DropMeshRadius);
        if (!place)
            continue;

        const Vec3 heading{random.Range(-1, 1), 0, random.Range(-1, 1)};
        const Vec3 way = glm::length(heading) > MinDirectionLength ? glm::normalize(heading) : Vec3{};
        if (const auto wall = RaycastPast(self, {*place + ProbeHeight * Axis::Up, way}, WallSearchLength)) {
            const float gap = random.Range(MinWallGap, MaxWallGap);
            if (const auto against =
                    NavMesh::SamplePosition(wall->point - way * (capsule.radius + gap), WallMeshRadius))
                place = against;
        }
        const Vec3 middle = *place + capsule.center + RoomCheckLift * Axis::Up;
        if (!Physics::CheckCapsule(middle + reach * Axis::Up, middle - reach * Axis::Up, capsule.radius, Solid))
            return place;
    }
    return std::nullopt;
}

void BotHideState::TeleportBotTo(Vec3 position) {
    SceneObject& body = _bot->Object();
    if (auto* capsule = body.Get<CharacterController>())
        capsule->SetEnabled(false);
    if (NavAgent* agent = _bot->Agent)
        agent->SetEnabled(false);
    body.SetPosition(position);
}

void BotHideState::FaceAwayFromNearestWall(Vec3 position) {
    const Vec3 from = position + ProbeHeight * Axis::Up;
    std::optional<RayHit> nearest;
    Vec3 nearestWay;
    for (int i = 0; i < WallTurnDirections; ++i) {
        const float angle = glm::radians(360.0F * float(i) / float(WallTurnDirections));
        const Vec3 way{std::sin(angle), 0, std::cos(angle)};
        const auto hit = RaycastPast(_bot->Object(), {from, way}, WallTurnReach);
        // Strictly nearer, so the earlier angle keeps a tie.
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
            nearestWay = way;
        }
    }
    if (nearest)
        _bot->Object().SetRotation(LookRotation(-nearestWay));
}

} // namespace Vantro::AI::States
