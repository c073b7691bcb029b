/*
 * Joins convex hulls pair by pair, lowest cost first, working on a list of hulls, a parallel list
 * of k-d trees over their vertices and a table of the costs of close pairs. Merge fills the table
 * once for all pairs; after each merge it drops the pairs of the two hulls involved, renumbers the
 * rest and works out costs only for the new hull. Index i of the list and index i of the trees
 * must stand for the same hull whenever costs are worked out.
 */
#include "sorbrin/decomp/HullMerger.h"

#include "engine/core/Parallel.h"
#include "sorbrin/decomp/ConcavityComputer.h"
#include "sorbrin/decomp/ConvexHull3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qorvex::Decomp {

namespace {

// Without a cap, merges up to this cost are always made, however low the threshold.
constexpr double MinCostLimit = 0.01;

struct Pair {
    std::size_t i = 0;
    std::size_t j = 0;
    double cost = 0;
};

} // namespace

double HullMerger::MeshDistanceWithTree(const DecompMesh& hull1, const KDTree3D& tree2) {
    double best = std::numeric_limits<double>::max();
    for (const Vec3d& v : hull1.vertices) {
        double distance = 0;
        tree2.NearestNeighbor(v, distance);
        best = std::min(best, distance);
    }
    return best;
}

DecompMeshPtr HullMerger::MergeTwo(const DecompMesh& a, const DecompMesh& b) {
    std::vector<Vec3d> points = a.vertices;
    points.insert(points.end(), b.vertices.begin(), b.vertices.end());
    return ConvexHull3D::ComputeHull(points);
}

double HullMerger::ComputeMergeCost(const DecompMesh& hull1, const DecompMesh& hull2, double rvK) {
    const DecompMeshPtr merged = MergeTwo(hull1, hull2);
    return ConcavityComputer::ComputeMergeRv(std::abs(hull1.ComputeVolume()), std::abs(hull2.ComputeVolume()),
                                             std::abs(merged->ComputeVolume()), rvK);
}

std::vector<DecompMeshPtr> HullMerger::Merge(const std::vector<DecompMeshPtr>& hulls, double threshold,
                                             int maxConvexHull, int /*sampleResolution*/, double rvK) {
    if (hulls.size() < 2)
        return hulls;
    std::vector<DecompMeshPtr> list = hulls;
    std::vector<KDTree3D> trees;
    trees.reserve(list.size());
    for (const DecompMeshPtr& hull : list)
        trees.push_back(KDTree3D::Build(hull->vertices));
    // The costs of the close pairs among `candidates`, worked out side by side and kept in the candidates' order.
    auto evaluate = [&](const std::vector<std::pair<std::size_t, std::size_t>>& candidates, std::vector<Pair>& out) {
        // A cost of -1 stays for a pair that is not close enough, and the filter below leaves it
        // out. Each parallel call writes only its own slot, so the table's order does not depend
        // on timing.
        std::vector<double> costs(candidates.size(), -1);
        Engine::ParallelFor(candidates.size(), [&](std::size_t c) {
            const auto [i, j] = candidates[c];
            // A search reads the root node at once, so an empty tree must be ruled out first.
            if (trees[j].Count() > 0 && MeshDistanceWithTree(*list[i], trees[j]) < threshold)
                costs[c] = ComputeMergeCost(*list[i], *list[j], rvK);
        });
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (costs[c] >= 0)
                out.push_back({candidates[c].first, candidates[c].second, costs[c]});
    };
    std::vector<Pair> table;
    std::vector<std::pair<std::size_t, std::size_t>> candidates;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            candidates.emplace_back(i, j);
    evaluate(candidates, table);
    while (!table.empty()) {
        std::size_t best = 0;
        // On ties the earliest pair in the table wins.
        for (std::size_t p = 1; p < table.size(); ++p)
            if (table[p].cost < table[best].cost)
                best = p;
        const bool capped = maxConvexHull >= 1;
        // With a cap the cost is not looked at: 6 hulls and a cap of 4 give two merges, whatever
        // they cost, as long as close pairs remain.
        if (capped ? list.size() <= std::size_t(maxConvexHull) : table[best].cost > std::max(threshold, MinCostLimit))
            break;
        const std::size_t i = table[best].i, j = table[best].j;
        list[i] = MergeTwo(*list[i], *list[j]);
        // Pairs are stored with i < j, so erasing j leaves index i pointing at the merged hull.
        list.erase(list.begin() + std::ptrdiff_t(j));
        trees.erase(trees.begin() + std::ptrdiff_t(j));
        // The old tree refers to the vertices of the hull just replaced, so it is rebuilt before
        // the next evaluation.
        trees[i] = KDTree3D::Build(list[i]->vertices);
        std::vector<Pair> kept;
        for (const Pair& pair : table) {
            if (pair.i == i || pair.j == i || pair.i == j || pair.j == j)
                continue;
            // Indices above the erased j move down by one: with j = 2, the pair (1, 4) becomes (1,
            // 3) and (3, 4) becomes (2, 3).
            kept.push_back({pair.i > j ? pair.i - 1 : pair.i, pair.j > j ? pair.j - 1 : pair.j, pair.cost});
        }
        candidates.clear();
        for (std::size_t k = 0; k < list.size(); ++k)
            if (k != i)
                candidates.emplace_back(std::min(i, k), std::max(i, k));
        evaluate(candidates, kept);
        table = std::move(kept);
        if (list.size() == 1)
            break;
    }
    return list;
}

} // namespace Qorvex::Decomp
