/*
 * Bakes the scene's standing colliders into NavRegions and finds the nearest point over all
 * enabled meshes. OnCreate bakes; OnEnable lists the mesh and then has agents that stand on none
 * look again, in that order because they search the same list. Agents and SamplePosition both go
 * through FindOnMeshes.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRegion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

/// A box counts as standing upright when its up axis is within about 8 degrees of the vertical.
constexpr float UprightCosine = 0.99F;

/// The enabled meshes, in the order they were enabled.
std::vector<Handle<NavMesh>>& LiveMeshes() {
    static std::vector<Handle<NavMesh>> meshes;
    std::erase(meshes, nullptr);
    return meshes;
}

/// Level geometry: what stands still and blocks the way. Characters and loose bodies move, so they are left out.
bool IsBaked(const Collider& collider, LayerMask layers) {
    if (!collider.IsEnabled() || collider.isTrigger || !collider.blocksMovement ||
        !layers.Contains(collider.Object().GetLayer()) || dynamic_cast<const CharacterController*>(&collider))
        return false;
    const RigidBody* body = collider.Object().Get<RigidBody>();
    // A kinematic body is baked where it stands now; moving it later does not change the mesh.
    return !body || body->isKinematic;
}

std::optional<NavRegion::Solid> SolidOf(const BoxCollider& box) {
    const SceneObject& object = box.Object();
    // Only an upright box has a plain rectangle as its footprint. One tipped by 10 degrees gives
    // 0.985 and yields no solid, though its triangles are still baked.
    if (glm::dot(object.Up(), Axis::Up) < UprightCosine)
        return std::nullopt;
    const Vec3 half = box.Size() * 0.5F;
    NavRegion::Solid solid;
    // The corners go round the box in order, as the outline is later used as a polygon. Turning
    // the box about the vertical turns the outline with it.
    for (const Vec2& corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec3 world = object.PointToWorld(box.Center() + half * Vec3{corner.x, 0, corner.y});
        solid.outline.emplace_back(world.x, world.z);
    }
    const Bounds bounds = box.WorldBounds();
    solid.bottom = bounds.min.y;
    solid.top = bounds.max.y;
    return solid;
}

} // namespace

std::optional<NavLocation> FindOnMeshes(Vec3 point, Vec3 extents) {
    std::optional<NavLocation> nearest;
    float nearestDistance = Infinity;
    for (NavMesh* mesh : LiveMeshes())
        for (const std::shared_ptr<const NavRegion>& region : mesh->BakedRegions())
            if (const std::optional<NavPoint> found = region->Nearest(point, extents)) {
                const float distance = glm::distance(found->position, point);
                // Strictly less, so on a tie the mesh enabled first wins.
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = NavLocation{mesh, region, *found};
                }
            }
    return nearest;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float radius) {
    // Written as a negation so that NaN is refused as well; 0 is allowed.
    if (!(radius >= 0) || !std::isfinite(radius))
        return std::nullopt;
    const std::optional<NavLocation> found = FindOnMeshes(point, Vec3{radius});
    // The search covers a box, whose corners lie farther off than `radius`. With a radius of 1, a
    // point offset by 0.8 in both x and z is inside the box but 1.13 away, and is refused here.
    if (!found || glm::distance(found->point.position, point) > radius)
        return std::nullopt;
    return found->point.position;
}

void NavMesh::OnCreate() {
    Bake();
}

void NavMesh::OnEnable() {
    LiveMeshes().emplace_back(this);
    NavAgent::FindMeshes();
}

void NavMesh::OnDisable() {
    std::erase(LiveMeshes(), this);
}

void NavMesh::Bake() {
    std::vector<const Collider*> colliders;
    Bounds everything;
    for (const Collider* collider : Scene::Get().FindAll<Collider>())
        if (IsBaked(*collider, layers)) {
            colliders.push_back(collider);
            everything.Encapsulate(collider->WorldBounds());
        }
    std::vector<Bounds> places = regions;
    // Without regions, one place spans everything baked. If there are no colliders either, no
    // corners are gathered and NavRegion::Bake returns null.
    if (places.empty())
        places.push_back(everything);

    for (const Bounds& place : places) {
        std::vector<Vec3> corners;
        std::vector<NavRegion::Solid> solids;
        for (const Collider* collider : colliders) {
            // A collider that reaches into several places is given whole to each of them;
            // rasterising clips it to the bounds.
            if (!collider->WorldBounds().Overlaps(place))
                continue;
            collider->AppendTriangles(corners);
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
                if (std::optional<NavRegion::Solid> solid = SolidOf(*box))
                    solids.push_back(std::move(*solid));
        }
        const NavRegion::Settings settings{.bounds = place,
                                           .agentRadius = agentRadius,
                                           .agentHeight = agentHeight,
                                           .maxStep = maxStep,
                                           .maxSlope = maxSlope};
        // Places with nothing walkable are skipped, so an index into _baked need not match one
        // into `regions`.
        if (std::shared_ptr<NavRegion> region = NavRegion::Bake(settings, corners, solids))
            _baked.push_back(std::move(region));
    }
    if (_baked.empty())
        Log::Warning("NavMesh on '{}' found nothing walkable among {} colliders", Object().Name(), colliders.size());
}

} // namespace Engine
