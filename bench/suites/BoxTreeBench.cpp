// Growing and refitting the collider package's box tree, through its root component as a scene uses it.
#include "AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Engine;
using Qorvex::QorvexRoot;

/// A lumpy tube along y of 2 x rings x segments triangles, closed at neither end.
MeshPtr Tube(int rings, int segments, float length) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "tube";
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float along = float(r) / float(rings);
            const float azimuth = 2 * Pi * float(s) / float(segments);
            const float radius = 0.3F + 0.05F * std::sin(9 * along) * std::cos(3 * azimuth);
            mesh->positions.emplace_back(radius * std::cos(azimuth), along * length, radius * std::sin(azimuth));
        }
    const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            mesh->indices.insert(mesh->indices.end(),
                                 {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)});
    return mesh;
}

/// 100k triangles loaded and grown to level 8 by cutting, as a root does when it starts.
void BoxTreeGrow(benchmark::State& state) {
    Testing::TestApp app;
    SceneObject& object = SceneObject::CreateInactive("column");
    object.Add<MeshRenderer>().mesh = Tube(250, 200, 6);
    QorvexRoot& root = object.Add<QorvexRoot>();
    object.SetActive(true);
    for (auto _ : state) {
        root.InitOBB();
        root.ForceOBBRecursionLevel(8);
    }
    root.SetRecursionLevel(8);
    state.counters["triangles"] = double(root.mesh->indices.size()) / 3;
    state.counters["leaves"] = root.CountLeaves();
    state.counters["vertices"] = double(root.Vertices().size());
}
BENCHMARK(BoxTreeGrow)->Name("BoxTree/Grow")->Unit(benchmark::kMillisecond);

/// A 5k-triangle arm of three bones re-baked and its level-5 tree refitted, with its leaves re-placed, each frame.
void BoxTreeRefit(benchmark::State& state) {
    Testing::TestApp app;
    constexpr int Bones = 3;
    const MeshPtr mesh = Tube(50, 50, 3);
    SceneObject& object = SceneObject::CreateInactive("arm");
    std::vector<Handle<SceneObject>> bones;
    SceneObject* parent = &object;
    for (int b = 0; b < Bones; ++b) {
        parent = &parent->AddChild("bone", {0, b == 0 ? 0.0F : 1.0F, 0});
        bones.emplace_back(parent);
        mesh->bindPoses.push_back(glm::inverse(Compose({0, float(b), 0})));
    }
    for (const Vec3& p : mesh->positions) {
        BoneWeights weights;
        const float bone = std::clamp(p.y - 0.5F, 0.0F, float(Bones - 1));
        weights.bones = {std::uint8_t(std::floor(bone)), std::uint8_t(std::min(int(std::floor(bone)) + 1, Bones - 1)),
                         0, 0};
        weights.weights = {1 - (bone - std::floor(bone)), bone - std::floor(bone), 0, 0};
        mesh->boneWeights.push_back(weights);
    }
    auto& skinned = object.Add<SkinnedMeshRenderer>();
    skinned.mesh = mesh;
    skinned.bones = bones;
    QorvexRoot& root = object.Add<QorvexRoot>();
    root.SetRecursionLevel(5);
    object.SetActive(true);
    app.Step();

    float angle = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        angle += 1;
        bones[1]->SetLocalRotation(AngleAxis(20 * std::sin(angle * 0.1F), Axis::Forward));
        bones[2]->SetLocalRotation(AngleAxis(30 * std::cos(angle * 0.1F), Axis::Right));
        root.RecomputeSkinnedMesh(&skinned);
    }
    const std::uint64_t allocations = Bench::AllocationCount() - before;
    // The hash is taken in one fixed pose, so that it does not depend on how many iterations ran.
    bones[1]->SetLocalRotation(AngleAxis(15, Axis::Forward));
    bones[2]->SetLocalRotation(AngleAxis(25, Axis::Right));
    root.RecomputeSkinnedMesh(&skinned);
    double hash = 0;
    for (const Vec3& v : root.Vertices())
        hash += v.x + 2 * v.y + 3 * v.z;
    state.counters["triangles"] = double(mesh->indices.size()) / 3;
    state.counters["leaves"] = double(root.Leaves().size());
    state.counters["allocations"] = double(allocations) / double(state.iterations());
    state.counters["hash"] = hash;
}
BENCHMARK(BoxTreeRefit)->Name("BoxTree/Refit")->Unit(benchmark::kMicrosecond);

} // namespace
