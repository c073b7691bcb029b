#pragma once

#include "engine/core/Random.h"
#include "sorbrin/decomp/DecompMesh.h"
#include "sorbrin/decomp/DecompPlane.h"

#include <memory>
#include <vector>

namespace Qorvex::Decomp {

/// Finds one cut for a piece that is too concave: a Monte-Carlo tree search, minimising cost, over sequences of up to
/// `mctsMaxDepth` axis-aligned cuts, each applied to the worst piece so far. Inside the search a piece's cost is its
/// volume term; rollouts are greedy and use hulls of 64 vertices. The first cut of the best sequence is then refined by
/// a ternary search along its axis.
///
/// Single-threaded in its choices: every random draw comes from the given generator in a fixed order. Clips that do not
/// depend on a draw run in parallel, so a seed gives the same cut on any number of threads.
class MCTSearch {
public:
    MCTSearch(DecompMeshPtr mesh, double threshold, int mctsNodes, int mctsIterations, int mctsMaxDepth, double rvK,
              Engine::RandomGenerator& rng);
    ~MCTSearch();

    /// The refined cut and its two pieces; false when the piece cannot or need not be cut. `bestPlane` is the zero
    /// plane when the search gives up before choosing. Throws DecompCancelledError once the run is cancelled.
    bool Search(DecompPlane& bestPlane, DecompMeshPtr& posMesh, DecompMeshPtr& negMesh);

    /// The candidate cuts of a mesh along x, y and z, shuffled with the generator.
    std::vector<DecompPlane> GenerateCandidatePlanes(const DecompMesh& mesh);

    /// The rollouts' hull size.
    static constexpr int RolloutHullVertices = 64;

private:
    struct Part;
    struct State;
    struct Node;
    struct Trial;

    Node* TreePolicy(Node* node, double c);
    Node* Expand(Node* node);
    static Node* BestChild(Node* node, double c);
    double DefaultPolicy(const State& state);
    DecompPlane TernaryRefine(const DecompPlane& plane, Trial& best);
    std::shared_ptr<Part> MakePart(DecompMeshPtr mesh, DecompMeshPtr hull, double rv);
    void PrepareRootMoves(Part& root);

    DecompMeshPtr _initialMesh;
    double _threshold;
    int _mctsNodes;
    int _mctsIterations;
    int _mctsMaxDepth;
    double _rvK;
    Engine::RandomGenerator& _rng;
    // Clips of the root's candidates, made ahead in parallel: every one of them is expanded while the root fills.
    std::vector<std::unique_ptr<Trial>> _rootTrials;
    const Part* _rootPart = nullptr;
};

} // namespace Qorvex::Decomp
