/*
 * Splits an object's mesh into convex hulls and gives the object one child with a convex collider
 * for each. LoadMesh picks the source, Decompose stores the result in `_convexHulls`, and
 * InstantiateHulls makes the children. Those children are later found by their name prefix and not
 * through `_convexHulls`, so they are recognised even when the hull data is gone. The preview
 * works the other way round and draws from the data alone.
 */
#include "sorbrin/decomp/ConvexDecomposer.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DebugDraw.h"
#include "engine/scene/Scene.h"
#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/decomp/DecompEngine.h"

#include <cmath>

namespace Qorvex::Decomp {

namespace {

// Spreads the hues of neighbouring hulls far apart.
constexpr float GoldenRatioConjugate = 0.618034f;
constexpr float RandomSaturation = 0.75f;
constexpr float RandomValue = 0.9f;

// A child waiting for its destruction can still be in the list, so it is left out here; otherwise
// old hulls would count as present. Any live child whose name begins with the prefix is taken for
// a hull.
bool IsHullObject(const Engine::SceneObject& child) {
    return child.Name().starts_with(ConvexDecomposer::HullPrefix) && !child.IsDoomed();
}

// While the scene is edited no frame runs to finish a destruction, so it happens at once.
void Remove(Engine::SceneObject& object) {
    if (Engine::Scene::Exists() && !Engine::Scene::Get().isPlaying)
        object.DestroyImmediately();
    else
        object.Destroy();
}

} // namespace

// Looks at direct children only, in their order.
std::vector<Engine::SceneObject*> ConvexDecomposer::HullObjects() const {
    std::vector<Engine::SceneObject*> hulls;
    for (Engine::SceneObject* child : Object().Children())
        if (IsHullObject(*child))
            hulls.push_back(child);
    return hulls;
}

Engine::MeshPtr ConvexDecomposer::LoadMesh() const {
    // The combined path gathers MeshRenderer meshes only; a skinned mesh is used just in the
    // single-object path below.
    if (includeChildrenMeshes)
        return LoadCombinedMesh();
    // A skinned renderer wins over a plain one on the same object. Its mesh is baked into a new
    // one, so the hulls fit the pose at this moment.
    if (const auto* skinned = Object().Get<Engine::SkinnedMeshRenderer>()) {
        if (!skinned->mesh)
            throw NoMeshFilterException();
        if (!skinned->mesh->isReadable)
            throw ReadMeshDisabledException();
        auto baked = std::make_shared<Engine::Mesh>();
        skinned->Bake(*baked);
        return baked;
    }
    if (const auto* renderer = Object().Get<Engine::MeshRenderer>()) {
        if (!renderer->mesh)
            throw NoMeshFilterException();
        if (!renderer->mesh->isReadable)
            throw ReadMeshDisabledException();
        // This is the renderer's own mesh and not a copy, so it must only be read.
        return renderer->mesh;
    }
    throw NoMeshFilterException();
}

Engine::MeshPtr ConvexDecomposer::LoadCombinedMesh() const {
    auto combined = std::make_shared<Engine::Mesh>();
    combined->name = Object().Name();
    // Vertices go from each renderer's space to the world and then into this object's space, where
    // the hull children live.
    const Engine::Mat4 toLocal = Object().WorldToLocal();
    // The object's own renderer comes first if it has one; a null entry is cleared again before
    // the list is used.
    std::vector<Engine::MeshRenderer*> renderers{Object().Get<Engine::MeshRenderer>()};
    if (!renderers.front())
        renderers.clear();
    // The object itself is skipped here, as its renderer is already in the list and its geometry
    // would be added twice.
    for (Engine::MeshRenderer* renderer : Object().GetAllInChildren<Engine::MeshRenderer>())
        if (&renderer->Object() != &Object())
            renderers.push_back(renderer);
    for (const Engine::MeshRenderer* renderer : renderers) {
        // Unlike the single-mesh path, a missing or unreadable mesh is passed over; the exception
        // comes only if no vertex is left at the end.
        if (!renderer->mesh || !renderer->mesh->isReadable)
            continue;
        const Engine::Mat4 m = toLocal * renderer->Object().LocalToWorld();
        // Taken before this mesh's vertices are appended, since its indices count from its own
        // first vertex. If 24 vertices are already there, index 0 becomes 24.
        const auto first = std::uint32_t(combined->positions.size());
        for (const Engine::Vec3& p : renderer->mesh->positions)
            combined->positions.push_back(Engine::TransformPoint(m, p));
        for (std::uint32_t index : renderer->mesh->indices)
            combined->indices.push_back(index + first);
    }
    if (combined->positions.empty())
        throw NoMeshFilterException();
    // Only positions and indices were copied, so the normals have to be computed.
    combined->RecalculateNormals();
    return combined;
}

// If LoadMesh throws, the earlier hull data stays as it was.
void ConvexDecomposer::Decompose() {
    const Engine::MeshPtr mesh = LoadMesh();
    _convexHulls = DecompEngine::Run(*mesh, _decompParameters);
}

void ConvexDecomposer::RegenerateColliders() {
    DestroyColliders();
    Decompose();
    InstantiateHulls();
    OnCollidersGenerated.Raise(*this);
}

// The same steps as RegenerateColliders, with a frame between them. Decompose still runs in one go
// within its frame, and the object has to outlive both waits because the routine goes on using it.
Engine::Routine ConvexDecomposer::GenerateCollidersAsync() {
    DestroyColliders();
    co_await Engine::NextFrame{};
    Decompose();
    co_await Engine::NextFrame{};
    InstantiateHulls();
    OnCollidersGenerated.Raise(*this);
}

void ConvexDecomposer::InstantiateHulls() {
    for (std::size_t i = 0; i < _convexHulls.size(); ++i) {
        Engine::SceneObject& hull = Object().AddChild(std::string(HullPrefix) + std::to_string(i));
        // The hull's vertices are already in this object's space, so the child must add no scale
        // of its own.
        hull.SetLocalScale(Engine::Vec3{1});
        hull.Add<Engine::MeshCollider>(_convexHulls[i], Engine::MeshCollider::Form::Convex);
    }
}

void ConvexDecomposer::DestroyColliders() {
    // The pointers are collected first because an immediate destruction may change the child list
    // while it is being walked.
    const std::vector<Engine::SceneObject*> hulls = HullObjects();
    for (auto it = hulls.rbegin(); it != hulls.rend(); ++it)
        Remove(**it);
}

void ConvexDecomposer::DeleteCollidersAndData() {
    DestroyColliders();
    _convexHulls.clear();
}

int ConvexDecomposer::UnpackColliders() {
    // Counted before Destroy. No hull object is removed here, so the colliders stay as ordinary
    // children.
    const int count = int(HullObjects().size());
    Destroy();
    return count;
}

void ConvexDecomposer::OnStart() {
    // Hulls already below the object, such as those saved with the scene, make generation
    // unnecessary.
    if (!HullObjects().empty())
        return;
    Engine::Log::Warning(
        "[ConvexDecomposer] Generating colliders at runtime on \"{}\". This will block the main thread "
        "for one to ten minutes. For best performance, generate colliders in the editor and save them "
        "into your scene or object template.",
        Object().Name());
    RegenerateColliders();
}

void ConvexDecomposer::OnDestroy() {
    // Releases the hull data only and leaves the child objects alone.
    _convexHulls.clear();
}

Engine::Color ConvexDecomposer::PreviewColorOf(int index) const {
    if (previewColor != PreviewMode::Random && previewColor != PreviewMode::RandomFill)
        return previewSolidColor;
    // Dropping the whole part keeps the hue from 0 up to 1: index 0 gives 0, index 1 gives 0.618,
    // and index 2 gives 1.236, which becomes 0.236.
    float hue = float(index) * GoldenRatioConjugate;
    hue -= std::floor(hue);
    Engine::Color color = Engine::Color::FromHsv({hue, RandomSaturation, RandomValue});
    color.a = 1;
    return color;
}

void ConvexDecomposer::OnDrawSelected(Engine::DebugDraw& draw) {
    // Hull children without hull data draw nothing, since the preview reads `_convexHulls`.
    if (!IsActiveAndEnabled() || _convexHulls.empty() || previewColor == PreviewMode::None)
        return;
    const bool filled = previewColor == PreviewMode::Fill || previewColor == PreviewMode::RandomFill;
    // The hull vertices are local to this object, so the matrix places them in the world.
    draw.matrix = Object().LocalToWorld();
    for (std::size_t i = 0; i < _convexHulls.size(); ++i) {
        draw.color = PreviewColorOf(int(i));
        draw.Triangles(_convexHulls[i]->positions, _convexHulls[i]->indices,
                       filled ? Engine::DebugDraw::Style::Filled : Engine::DebugDraw::Style::Wire);
    }
}

} // namespace Qorvex::Decomp
