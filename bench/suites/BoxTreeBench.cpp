// Growing and refitting the collider package's box tree.
#include "sorbrin/obbtree/OBBTreeNode.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Qorvex::OBBTree;
using Engine::Vec3;

struct Surface {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
};

/// A lumpy closed sphere of 2 x rings x segments triangles.
Surface LumpySphere(int rings, int segments) {
    Surface surface;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float polar = Engine::Pi * float(r) / float(rings);
            const float azimuth = 2 * Engine::Pi * float(s) / float(segments);
            const float radius = 1 + 0.2F * std::sin(5 * polar) * std::cos(3 * azimuth);
            surface.vertices.emplace_back(radius * std::sin(polar) * std::cos(azimuth), 1.5F * radius * std::cos(polar),
                                          radius * std::sin(polar) * std::sin(azimuth));
        }
    const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            surface.triangles.insert(surface.triangles.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s),
                                                               at(r + 1, s + 1), at(r + 1, s)});
    return surface;
}

int Grow(OBBTreeNode& node, std::vector<Vec3>& vertices, int level, std::vector<ClipVertexDef>& clips) {
    if (node.Depth() >= level)
        return 1;
    node.children = node.obb.ComputeChildren(vertices, node.id, Vec3{0.01F}, true, &clips);
    if (!node.HasChildren())
        return 1;
    return Grow(*node.children[0], vertices, level, clips) + Grow(*node.children[1], vertices, level, clips);
}

/// 100k triangles fitted and grown to level 8 by cutting, as a root does when it starts.
void BoxTreeGrow(benchmark::State& state) {
    const Surface source = LumpySphere(250, 200);
    int leaves = 0;
    std::size_t vertexCount = 0;
    for (auto _ : state) {
        std::vector<Vec3> vertices = source.vertices;
        std::vector<ClipVertexDef> clips;
        OBBTreeNode root("");
        root.obb.triangles = source.triangles;
        root.obb.BuildOBB(vertices);
        leaves = Grow(root, vertices, 8, clips);
        vertexCount = vertices.size();
        benchmark::DoNotOptimize(root);
    }
    state.counters["triangles"] = double(source.triangles.size() / 3);
    state.counters["leaves"] = leaves;
    state.counters["vertices"] = double(vertexCount);
}
BENCHMARK(BoxTreeGrow)->Name("BoxTree/Grow")->Unit(benchmark::kMillisecond);

} // namespace
