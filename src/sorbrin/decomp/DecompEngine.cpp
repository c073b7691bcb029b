/*
 * Runs the whole decomposition, from an engine mesh to a list of convex engine meshes. Run
 * validates and converts the input, Compute repairs it if asked or needed, normalises, welds and
 * orients it, then has it cut, merged and scaled back, and Run drops the negligible hulls. Cutting
 * goes in passes: each part either becomes a final hull or is replaced by two pieces for the next
 * pass. The progress callback and the cancel flag are shared by all these steps; cancelling ends
 * the run with an exception.
 */
#include "sorbrin/decomp/DecompEngine.h"

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "sorbrin/decomp/ConcavityComputer.h"
#include "sorbrin/decomp/ConvexHull3D.h"
#include "sorbrin/decomp/HullMerger.h"
#include "sorbrin/decomp/MCTSearch.h"
#include "sorbrin/decomp/MeshRepair.h"
#include "sorbrin/decomp/PositionKey.h"
#include "sorbrin/decomp/ProfileScope.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Qorvex::Decomp {

namespace {

constexpr double RvK = 0.3;
constexpr std::uint32_t DefaultSeed = 1234;
constexpr std::uint32_t SeedStride = 7919;
// A pass runs its parts side by side from this many on. Results are gathered in index order, so the thread count
// never changes the outcome.
constexpr std::size_t ParallelFrom = 2;
// Limits that keep absurd settings from exhausting memory or time; the editor's ranges lie well inside them.
constexpr double MinThreshold = 0.01;
constexpr int MaxSampleResolution = 100000;
constexpr int MaxNodes = 1000;
constexpr int MaxIterations = 20000;
constexpr int MaxDepth = 12;
// Hulls thinner or smaller than these are dropped from the output.
constexpr std::size_t MinHullVertices = 4;
constexpr std::size_t MinHullIndices = 12;
constexpr double MinHullVolume = 1e-10;
constexpr double MinHullSide = 1e-6;

// Does nothing when no listener is set, so the steps can report without checking.
void Report(const std::string& message, float fraction) {
    if (DecompEngine::OnProgress)
        DecompEngine::OnProgress(message, fraction);
}

// The run's settings, with the values that could never finish brought into reach.
struct Context {
    double threshold = 0.1;
    int mctsNodes = 12;
    int mctsIterations = 50;
    int mctsMaxDepth = 2;
    int sampleResolution = 800;
    std::uint32_t seed = DefaultSeed;

    // The threshold is tested for being finite first because std::max would return a NaN given as
    // its first argument, and no cost compares as at or below NaN. So NaN becomes 0.1, 0.001 is
    // raised to 0.01, and a seed of 0 selects the default 1234.
    explicit Context(const DecompParameters& p)
        : threshold(std::isfinite(p.threshold) ? std::max(double(p.threshold), MinThreshold) : 0.1),
          mctsNodes(std::clamp(p.mctsNodes, 1, MaxNodes)),
          mctsIterations(std::clamp(p.mctsIteration, 0, MaxIterations)),
          mctsMaxDepth(std::clamp(p.mctsMaxDepth, 1, MaxDepth)),
          sampleResolution(std::clamp(p.sampleResolution, 1, MaxSampleResolution)),
          seed(p.seed == 0 ? DefaultSeed : p.seed) {}
};

// One id per distinct position, in order of first appearance, and each vertex's id.
struct Positions {
    std::vector<std::uint32_t> id;
    // For each id, the index of the first vertex at that position.
    std::vector<std::uint32_t> first;
};

// Vertices at positions A, B, A give the ids 0, 1, 0 and the first vertices 0, 1. When both lists
// have the same length, no position is repeated.
Positions PositionIds(const std::vector<Vec3d>& vertices) {
    std::unordered_map<GridPosition, std::uint32_t> ids;
    Positions positions;
    positions.id.resize(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        auto [it, added] = ids.try_emplace(GridPosition::Of(vertices[v]), std::uint32_t(positions.first.size()));
        if (added)
            positions.first.push_back(std::uint32_t(v));
        positions.id[v] = it->second;
    }
    return positions;
}

// Whether every edge, vertices matched by position, is used as often one way as the other. The volume of an open piece
// means nothing, so cutting it never makes it convex enough.
bool IsClosed(const DecompMesh& mesh) {
    const std::vector<std::uint32_t> id = PositionIds(mesh.vertices).id;
    std::unordered_map<std::uint64_t, int> net;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t a = id[mesh.triangles[t + k]], b = id[mesh.triangles[t + (k + 1) % 3]];
            if (a != b)
                net[(std::min(a, b) << 32) | std::max(a, b)] += a < b ? 1 : -1;
        }
    }
    return std::all_of(net.begin(), net.end(), [](const auto& edge) { return edge.second == 0; });
}

// What became of one part in a pass: a final hull, or two pieces for the next pass.
struct PartResult {
    DecompMeshPtr hull;
    DecompMeshPtr pos;
    DecompMeshPtr neg;
};

void Weld(DecompMesh& mesh);

// Measures one part and cuts it if needed. A hull in the result means the part is finished, and
// this also covers a part that may not be cut and one for which the search finds no cut.
PartResult ProcessPart(const DecompMeshPtr& part, std::size_t index, const Context& context, bool mayCut) {
    // The seed depends on the part's index in its pass and not on the thread, so equal settings
    // repeat the same cuts. With seed 1234, part 2 gets 1234 + 2 * 7919 = 17072; unsigned
    // arithmetic lets large sums wrap.
    Engine::RandomGenerator rng(std::uint32_t(context.seed + std::uint32_t(index) * SeedStride));
    PartResult result;
    {
        const ProfileScope scope("ConvexHull");
        result.hull = part->GetConvexHull();
    }
    double cost = 0;
    {
        const ProfileScope scope("ComputeHCost");
        cost = ConcavityComputer::ComputeHCost(*part, *result.hull, context.sampleResolution, RvK);
    }
    if (cost <= context.threshold || !mayCut)
        return result;
    // Checked here because the search is the long step, and parts that are already convex enough
    // never reach it.
    DecompEngine::ThrowIfCancelled();
    const ProfileScope scope("MCTS.Search");
    MCTSearch search(part, context.threshold, context.mctsNodes, context.mctsIterations, context.mctsMaxDepth, RvK,
                     rng);
    DecompPlane plane;
    if (search.Search(plane, result.pos, result.neg)) {
        // Decompose tells a cut part from a finished one by the empty hull, so it must be cleared
        // whenever the two pieces are set.
        result.hull.reset();
        Weld(*result.pos);
        Weld(*result.neg);
    }
    return result;
}

// Gives each position one vertex and drops the triangles that collapse, so that pieces share their cut points and
// split meshes cut as cleanly as welded ones. Pieces are welded too: on an open mesh, cut points and in-plane vertices
// can fall together, and each later cut would copy them again.
void Weld(DecompMesh& mesh) {
    const Positions positions = PositionIds(mesh.vertices);
    // No position is shared, so no index would change; the mesh keeps its triangles, bounds and
    // hull as they are.
    if (positions.first.size() == mesh.vertices.size())
        return;
    const std::vector<std::uint32_t>& remap = positions.id;
    std::vector<Vec3d> welded;
    welded.reserve(positions.first.size());
    for (std::uint32_t v : positions.first)
        welded.push_back(mesh.vertices[v]);
    std::vector<std::uint32_t> triangles;
    triangles.reserve(mesh.triangles.size());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::uint32_t a = remap[mesh.triangles[t]], b = remap[mesh.triangles[t + 1]],
                            c = remap[mesh.triangles[t + 2]];
        // A triangle whose corners map to 4, 4, 7 has become a line and is left out.
        if (a != b && b != c && a != c)
            triangles.insert(triangles.end(), {a, b, c});
    }
    mesh.vertices = std::move(welded);
    mesh.triangles = std::move(triangles);
    // Bounds and hull belong to the old vertices, so both have to be renewed after the arrays are
    // replaced.
    mesh.ComputeBBox();
    mesh.InvalidateHull();
}

// Breadth-first: every pass measures its parts and cuts those too concave; the pieces make up the next pass.
std::vector<DecompMeshPtr> Decompose(const DecompMeshPtr& mesh, const Context& context) {
    const ProfileScope scope("BFS decomposition");
    std::vector<DecompMeshPtr> parts{mesh};
    std::vector<DecompMeshPtr> finals;
    std::size_t openCuts = 0;
    for (int pass = 0; pass < DecompEngine::MaxPasses && !parts.empty(); ++pass) {
        DecompEngine::ThrowIfCancelled();
        // Progress nears 0.85 as hulls are finished and stays below the merge step's 0.88: none
        // done gives 0.05, one gives 0.45, nine give 0.77.
        const float done = float(finals.size());
        Report(fmt::format("Decomposing: {} parts to split, {} done...", parts.size(), finals.size()),
               (1.0f - 1.0f / (done + 1.0f)) * 0.8f + 0.05f);
        // Pieces of an unrepaired open mesh may be cut a few times, where the cut parts them from the hole; past that
        // budget they stay as they are. A closed mesh has no open pieces, so the budget never touches it.
        std::vector<std::uint8_t> mayCut(parts.size(), 1);
        // The flags are bytes because parallel tasks write neighbouring elements; a vector of bool
        // packs them into shared words, where such writes would race.
        Engine::ParallelFor(parts.size(), [&](std::size_t i) { mayCut[i] = IsClosed(*parts[i]); });
        for (std::uint8_t& cut : mayCut) {
            if (cut)
                continue;
            // The budget counts open pieces over all passes and is spent in index order, outside
            // the parallel loop, so the same pieces get it each run. With a budget of 4, the
            // fourth open piece may still be cut, while the fifth is refused and logs the warning.
            // Later ones are refused silently.
            cut = openCuts < DecompEngine::MaxOpenCuts;
            if (++openCuts == DecompEngine::MaxOpenCuts + 1)
                Engine::Log::Warning("[ConvexDecomposer] The mesh is open and was not repaired: its open pieces are "
                                     "kept as their hulls. Repairing it (preprocessMode Auto or On) fits closer.");
        }
        // Sized in advance so that each task writes only its own slot and needs no lock.
        std::vector<PartResult> results(parts.size());
        auto process = [&](std::size_t i) { results[i] = ProcessPart(parts[i], i, context, mayCut[i]); };
        if (parts.size() >= ParallelFrom) {
            Engine::ParallelFor(parts.size(), process);
        } else {
            for (std::size_t i = 0; i < parts.size(); ++i)
                process(i);
        }
        std::vector<DecompMeshPtr> next;
        for (PartResult& result : results) {
            if (result.hull) {
                finals.push_back(std::move(result.hull));
            } else {
                next.push_back(std::move(result.pos));
                next.push_back(std::move(result.neg));
            }
        }
        parts = std::move(next);
        // Finished and waiting parts are counted together, since each waiting part yields at least
        // one more hull. Leaving the loop keeps the waiting parts for the hull step at the end.
        if (!parts.empty() && finals.size() + parts.size() > DecompEngine::MaxPieces) {
            Engine::Log::Warning("[ConvexDecomposer] Cutting stopped at {} pieces without converging; {} waiting "
                                 "pieces are kept as their hulls. Repairing the mesh may help.",
                                 finals.size() + parts.size(), parts.size());
            break;
        }
    }
    // A total above MaxPieces means that the warning in the loop was already given, so this one is
    // for running out of passes only.
    if (!parts.empty() && finals.size() + parts.size() <= DecompEngine::MaxPieces)
        Engine::Log::Warning("[ConvexDecomposer] Cutting stopped after {} passes; {} waiting pieces are kept as their "
                             "hulls.",
                             DecompEngine::MaxPasses, parts.size());
    // Parts still waiting after an early stop are output as their hulls, so no part of the shape
    // is lost. After a normal end the list is empty.
    for (const DecompMeshPtr& part : parts)
        finals.push_back(part->GetConvexHull());
    return finals;
}

// Runs before any conversion, because the later steps index vertices without checking and a
// coordinate that is not finite would spread through bounds and volumes.
void Validate(const Engine::Mesh& mesh) {
    if (mesh.indices.size() % 3 != 0)
        throw std::invalid_argument(fmt::format(
            "Mesh \"{}\" has {} triangle indices, which is not a multiple of three.", mesh.name, mesh.indices.size()));
    for (std::size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.indices[i] >= mesh.positions.size())
            throw std::invalid_argument(fmt::format("Mesh \"{}\" has triangle index {} at position {}, but only {} "
                                                    "vertices.",
                                                    mesh.name, mesh.indices[i], i, mesh.positions.size()));
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const Engine::Vec3& p = mesh.positions[v];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw std::invalid_argument(
                fmt::format("Mesh \"{}\" has vertex {} with a coordinate that is not finite.", mesh.name, v));
    }
}

// A tetrahedron just meets the two counts, with 4 vertices and 4 * 3 = 12 indices. Volume and
// sides are measured after the coordinates were recovered, so their limits are in the input mesh's
// units.
bool IsKept(const DecompMesh& hull) {
    return hull.vertices.size() >= MinHullVertices && hull.triangles.size() >= MinHullIndices &&
           std::abs(hull.ComputeVolume()) >= MinHullVolume && hull.Extent(0) >= MinHullSide &&
           hull.Extent(1) >= MinHullSide && hull.Extent(2) >= MinHullSide;
}

} // namespace

void DecompEngine::ThrowIfCancelled() {
    // Relaxed order is enough, since the flag stands alone and no other data is read on the
    // strength of it.
    if (Cancelled.load(std::memory_order_relaxed))
        throw DecompCancelledError();
}

// Stricter than IsClosed: each edge between distinct positions must be used exactly once each way.
// An edge with two uses each way passes there and fails here, and a mesh without such edges fails
// too, so Auto mode repairs it.
bool DecompEngine::IsLikelyManifold(const DecompMesh& mesh) {
    const std::vector<std::uint32_t> id = PositionIds(mesh.vertices).id;
    std::unordered_map<std::uint64_t, int> directed;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t u = id[mesh.triangles[t + k]], w = id[mesh.triangles[t + (k + 1) % 3]];
            if (u != w)
                ++directed[(u << 32) | w];
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find((edge << 32) | (edge >> 32));
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            return false;
    }
    return !directed.empty();
}

std::vector<DecompMeshPtr> DecompEngine::Compute(const DecompMesh& input, const DecompParameters& parameters) {
    // The input is const, while normalising, welding and flipping change the mesh in place, so
    // they work on a copy.
    auto mesh = std::make_shared<DecompMesh>(input.vertices, input.triangles);
    const DecompPreprocessMode mode = parameters.preprocessMode;
    if (mode == DecompPreprocessMode::On || (mode == DecompPreprocessMode::Auto && !IsLikelyManifold(*mesh))) {
        Report("Repairing mesh...", 0.01f);
        mesh =
            MeshRepair::Repair(mesh, parameters.preprocessResolution, [](const std::string& message, float fraction) {
                // The repair's own fraction is scaled into the range 0.01 to 0.05, so that halfway
                // through it shows as 0.03.
                Report(message, 0.01f + 0.04f * fraction);
            });
    }
    const Context context(parameters);
    Report("Normalizing mesh...", 0.02f);
    DecompMesh::Frame frame;
    {
        const ProfileScope scope("Normalize");
        // The frame is kept until the end, where it takes every hull back to the input's
        // coordinates.
        frame = mesh->Normalize();
        Weld(*mesh);
    }
    // A negative signed volume means the triangles face inward. Swapping two corners turns each
    // one round, so 5, 8, 9 becomes 5, 9, 8.
    if (mesh->ComputeVolume() < 0) {
        for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3)
            std::swap(mesh->triangles[t + 1], mesh->triangles[t + 2]);
    }
    std::vector<DecompMeshPtr> finals = Decompose(mesh, context);
    // Merging comes before the coordinates are recovered, so that the threshold applies in the
    // same normalised units as during cutting. A single hull has nothing to merge with.
    if (parameters.merge && finals.size() >= 2) {
        ThrowIfCancelled();
        Report(fmt::format("Merging {} hulls...", finals.size()), 0.88f);
        const ProfileScope scope("HullMerger.Merge");
        finals = HullMerger::Merge(finals, context.threshold, parameters.maxConvexHull, context.sampleResolution, RvK);
    }
    Report("Recovering coordinates...", 0.93f);
    for (const DecompMeshPtr& hull : finals)
        hull->Recover(frame);
    return finals;
}

std::vector<Engine::MeshPtr> DecompEngine::Run(const Engine::Mesh& mesh, const DecompParameters& parameters) {
    // Timings are gathered only when someone listens for progress, and the reset limits the report
    // to this run.
    DecompProfiler::SetEnabled(bool(OnProgress));
    DecompProfiler::Reset();
    Validate(mesh);
    Report("Converting mesh...", 0);
    std::vector<Vec3d> vertices;
    vertices.reserve(mesh.positions.size());
    for (const Engine::Vec3& p : mesh.positions)
        vertices.push_back({p.x, p.y, p.z});
    const DecompMesh converted(std::move(vertices), mesh.indices);
    std::vector<Engine::MeshPtr> output;
    // A mesh without vertices skips the computation and returns an empty list, still ending with
    // the final progress report.
    if (!converted.vertices.empty()) {
        const std::vector<DecompMeshPtr> hulls = Compute(converted, parameters);
        Report("Creating engine meshes...", 0.95f);
        for (const DecompMeshPtr& hull : hulls) {
            if (!IsKept(*hull))
                continue;
            auto out = std::make_shared<Engine::Mesh>();
            // Numbered by the hulls kept so far, so dropped ones leave no gap: if the second of
            // three is dropped, the others are named 0 and 1.
            out->name = fmt::format("Decomp_Hull_{}", output.size());
            for (const Vec3d& v : hull->vertices)
                out->positions.push_back({float(v.x), float(v.y), float(v.z)});
            out->indices = hull->triangles;
            // One submesh spans the whole index list, starting at 0.
            out->subMeshes = {{0, std::uint32_t(out->indices.size())}};
            out->RecalculateNormals();
            output.push_back(std::move(out));
        }
    }
    if (DecompProfiler::Enabled())
        Engine::Log::Info("{}", DecompProfiler::GetReport());
    Report("Done", 1);
    return output;
}

} // namespace Qorvex::Decomp
