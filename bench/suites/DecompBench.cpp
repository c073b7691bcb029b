/*
 * Times convex decomposition of generated meshes and hull building over random points. The
 * decomposition cases share RunDecomposition, which converts the shape before the timed loop and
 * takes its counters from the last iteration's hulls. The hull cases draw their points from fixed
 * seeds before HullOf starts timing, so point generation stays out of the measurement.
 */
#include "DecompShapes.h"
#include "sorbrin/decomp/ConvexHull3D.h"
#include "sorbrin/decomp/DecompEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Qorvex::Decomp;

// Narrows coordinates to float but keeps vertex order, which the indices copied below depend on.
Engine::Mesh ToEngineMesh(const DecompMesh& mesh) {
    Engine::Mesh out;
    for (const Vec3d& v : mesh.vertices)
        out.positions.push_back({float(v.x), float(v.y), float(v.z)});
    out.indices = mesh.triangles;
    return out;
}

// A hash of the hulls' coordinates, printed beside the time so that a faster version can be checked for the same
// output.
double Checksum(const std::vector<Engine::MeshPtr>& hulls) {
    // Weights depend on axis and position, so reordered vertices usually change the sum: (1, 0, 0)
    // adds 3 at index 0, 6 at index 1, and 3 again at index 13.
    double sum = 0;
    for (const Engine::MeshPtr& hull : hulls)
        for (std::size_t i = 0; i < hull->positions.size(); ++i)
            sum +=
                (hull->positions[i].x * 3 + hull->positions[i].y * 5 + hull->positions[i].z * 7) * double(i % 13 + 1);
    return sum;
}

void RunDecomposition(benchmark::State& state, const DecompMesh& shape) {
    const Engine::Mesh mesh = ToEngineMesh(shape);
    std::vector<Engine::MeshPtr> hulls;
    for (auto _ : state)
        hulls = DecompEngine::Run(mesh, {});
    state.counters["hulls"] = double(hulls.size());
    state.counters["checksum"] = Checksum(hulls);
    state.counters["triangles"] = double(shape.TriangleCount());
}

void Torus(benchmark::State& state) {
    RunDecomposition(state, DecompShapes::Torus(32, 16));
}

void Knot(benchmark::State& state) {
    RunDecomposition(state, DecompShapes::Knot(128, 16));
}

void Large(benchmark::State& state) {
    RunDecomposition(state, DecompShapes::Knot(1200, 32));
}

void HullOf(benchmark::State& state, const std::vector<Vec3d>& points) {
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    for (auto _ : state) {
        ConvexHull3D::Compute(points, vertices, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    // Three indices make a face: 36 indices report 12.
    state.counters["faces"] = double(triangles.size()) / 3;
}

void Ball(benchmark::State& state) {
    Engine::RandomGenerator rng(1);
    std::vector<Vec3d> points;
    while (points.size() < 100000) {
        const Vec3d p{rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1};
        // Rejects the cube's corners, keeping roughly 52 of 100 draws.
        if (p.SqrMagnitude() <= 1)
            points.push_back(p);
    }
    HullOf(state, points);
}

void Sphere(benchmark::State& state) {
    Engine::RandomGenerator rng(2);
    std::vector<Vec3d> points;
    while (points.size() < 10000) {
        const Vec3d p{rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1, rng.NextDouble() * 2 - 1};
        // The upper bound keeps directions even, since cube corners would crowd the diagonals; the
        // lower one avoids normalizing a vector of almost no length.
        if (p.SqrMagnitude() <= 1 && p.SqrMagnitude() > 1e-6)
            points.push_back(p.Normalized());
    }
    HullOf(state, points);
}

BENCHMARK(Torus)->Name("Decompose/Torus")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Knot)->Name("Decompose/Knot")->Unit(benchmark::kMillisecond)->UseRealTime();
// Fixed at one iteration, so this time is a single run, not an average.
BENCHMARK(Large)->Name("Decompose/Large")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Ball)->Name("Hull/Ball")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sphere)->Name("Hull/Sphere")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
