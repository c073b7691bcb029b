// Collision queries, character moves, triangle trees and navigation bakes over one 50 m test level.
//
// Each benchmark reports a `hash` of its results beside the time, so that a faster run can be told to answer alike.

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

constexpr float LevelSize = 50;
constexpr int Crates = 80;

/// A floor with boxes of many sizes on it, some taller than a character; the same for each seed.
void BuildLevel() {
    RandomGenerator random{7};
    SceneObject& floor = SceneObject::Create("floor");
    floor.SetLayer(Layer::Level);
    floor.SetPosition({0, -0.5F, 0});
    floor.Add<BoxCollider>(Vec3{LevelSize, 1, LevelSize});
    for (int i = 0; i < Crates; ++i) {
        SceneObject& crate = SceneObject::Create("crate");
        crate.SetLayer(Layer::Level);
        const Vec3 size{random.Range(0.5F, 4), random.Range(0.2F, 4), random.Range(0.5F, 4)};
        const float reach = LevelSize / 2 - 3;
        crate.SetPosition({random.Range(-reach, reach), size.y / 2, random.Range(-reach, reach)});
        crate.SetRotation(AngleAxis(random.Range(0, 90), Axis::Up));
        crate.Add<BoxCollider>(size);
    }
}

/// A sphere of `rings` × `segments` × 2 triangles.
MeshPtr Ball(int rings, int segments) {
    auto mesh = std::make_shared<Mesh>();
    for (int ring = 0; ring <= rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment) {
            const float latitude = Pi * (float(ring) / float(rings) - 0.5F);
            const float longitude = 2 * Pi * float(segment) / float(segments);
            mesh->positions.push_back({std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                       std::cos(latitude) * std::sin(longitude)});
        }
    const auto at = [segments](int ring, int segment) { return std::uint32_t(ring * (segments + 1) + segment); };
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
            mesh->indices.insert(mesh->indices.end(),
                                 {at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1),
                                  at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1)});
    return mesh;
}

/// The same rays every run: from within a character's height across the level, in every direction.
std::vector<Ray> Rays() {
    RandomGenerator random{3};
    std::vector<Ray> rays(1024);
    for (Ray& ray : rays)
        ray = {{random.Range(-20, 20), random.Range(0.2F, 3), random.Range(-20, 20)}, random.OnUnitSphere()};
    return rays;
}

void Raycast(benchmark::State& state) {
    Testing::TestApp app;
    BuildLevel();
    const std::vector<Ray> rays = Rays();
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(rays[next++ % rays.size()], 100));
    double hash = 0;
    for (const Ray& ray : rays)
        hash += Physics::Raycast(ray, 100).value_or(RayHit{.distance = -1}).distance;
    state.counters["hash"] = hash;
}
BENCHMARK(Raycast);

/// One walk across the level: a turn of a degree a frame, and a new start every two seconds.
double Walk(SceneObject& walker, CharacterController& character, int frame) {
    if (frame % 120 == 0) {
        RandomGenerator random{std::uint64_t(frame)};
        walker.SetPosition({random.Range(-20, 20), 0.1F, random.Range(-20, 20)});
    }
    character.Move(DirectionOfYaw(float(frame % 360)) * 0.1F + Vec3{0, -0.03F, 0});
    return double(walker.Position().x + walker.Position().z);
}

void CharacterMove(benchmark::State& state) {
    Testing::TestApp app;
    BuildLevel();
    app.Step();
    SceneObject& walker = SceneObject::Create("walker");
    CharacterController& character = walker.Add<CharacterController>(Capsule{.height = 2, .center = {0, 1, 0}});
    int frame = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Walk(walker, character, frame++));
    double hash = 0;
    for (frame = 0; frame < 1200; ++frame)
        hash += Walk(walker, character, frame);
    state.counters["hash"] = hash;
}
BENCHMARK(CharacterMove);

void TriangleTree(benchmark::State& state) {
    Testing::TestApp app;
    const MeshPtr ball = Ball(32, 64);
    SceneObject& object = SceneObject::Create("ball");
    MeshCollider& collider = object.Add<MeshCollider>();
    for (auto _ : state)
        collider.SetMesh(ball);
    state.counters["triangles"] = double(ball->TriangleCount());
    state.counters["hash"] = double(Physics::Raycast({{0, 0, -5}, Axis::Forward}, 10)->distance);
}
BENCHMARK(TriangleTree)->Unit(benchmark::kMillisecond);

void NavigationBake(benchmark::State& state) {
    Testing::TestApp app;
    BuildLevel();
    double hash = 0;
    for (auto _ : state) {
        SceneObject& object = SceneObject::CreateInactive("navigation");
        object.Add<NavMesh>().layers = Layer::Level;
        object.SetActive(true);
        hash = 0;
        for (const Ray& ray : Rays())
            if (const std::optional<Vec3> point = NavMesh::SamplePosition(ray.origin, 2))
                hash += double(point->x + point->y + point->z);
        object.DestroyImmediately();
    }
    state.counters["hash"] = hash;
}
BENCHMARK(NavigationBake)->Unit(benchmark::kMillisecond);

} // namespace
