/*
 * Searches for the best first plane to cut a mesh with, by Monte Carlo tree search over sequences
 * of cuts. A tree node holds a set of pieces, and each expansion cuts its worst piece by that
 * piece's next candidate plane; a random rollout then estimates how the cutting would go on, and
 * the estimate is carried up to the root. Costs are minimised throughout. The root's best cut is
 * finally refined along its axis and returned with its two pieces. Random numbers are drawn only
 * outside the parallel sections, so their order does not depend on thread timing.
 */
#include "sorbrin/decomp/MCTSearch.h"

#include "engine/core/Parallel.h"
#include "sorbrin/decomp/ConcavityComputer.h"
#include "sorbrin/decomp/DecompEngine.h"
#include "sorbrin/decomp/MeshClipper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Qorvex::Decomp {

namespace {

constexpr double Largest = std::numeric_limits<double>::max();
// Costs from here up stand for a failed cut.
constexpr double FailedCost = Largest / 2;
constexpr double MinAxisExtent = 0.01;
constexpr double MinMargin = 0.015;
constexpr double MarginShare = 0.05;
constexpr double MinStep = 0.01;
constexpr int MaxDescent = 1000;
constexpr int RolloutTries = 5;
constexpr int RefineIterations = 10;
constexpr double RefineStop = 1e-6;
constexpr double Sqrt2 = 1.4142135623730951;
// A handful of trial clips runs side by side only on a mesh this large; on smaller ones waking the workers costs more
// than the clips.
constexpr std::size_t ParallelTrialTriangles = 1500;

// Calls `body` for each index, side by side when the mesh is large enough to be worth it.
void ForEachTrial(const DecompMesh& mesh, std::size_t count, const std::function<void(std::size_t)>& body) {
    if (mesh.TriangleCount() >= ParallelTrialTriangles) {
        Engine::ParallelFor(count, body);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        body(i);
}

} // namespace

// A piece with its hull, its volume term and its shuffled candidate planes. States hold it by
// pointer, so copying a state copies no mesh.
struct MCTSearch::Part {
    DecompMeshPtr mesh;
    DecompMeshPtr hull;
    double rv = 0;
    std::vector<DecompPlane> availableMoves;
    // Shared by every state holding this part, so an expansion advances it for all of them.
    std::size_t nextChoice = 0;
};

// The pieces after some number of cuts. currentCost is the largest volume term among them, or
// Largest when the last cut failed.
struct MCTSearch::State {
    std::vector<std::shared_ptr<Part>> parts;
    std::size_t worstPartIdx = 0;
    double currentCost = 0;
    int currentRound = 0;
    DecompPlane actionTaken;
    std::size_t actionPartIdx = 0;
    int maxDepth = 0;

    const Part* Worst() const { return worstPartIdx < parts.size() ? parts[worstPartIdx].get() : nullptr; }
    bool IsTerminal() const { return currentRound >= maxDepth || !Worst() || Worst()->availableMoves.empty(); }
    bool IsAllExpanded() const { return !Worst() || Worst()->nextChoice >= Worst()->availableMoves.size(); }
    // The first part with the largest cost becomes the worst.
    void FindWorst() {
        worstPartIdx = 0;
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (parts[i]->rv > parts[worstPartIdx]->rv)
                worstPartIdx = i;
        currentCost = parts.empty() ? Largest : parts[worstPartIdx]->rv;
    }
};

// Children are held by pointer, so a node keeps its address while its parent's list grows; the raw
// parent links rely on that. qualityValue is the lowest rollout value seen below the node, not an
// average.
struct MCTSearch::Node {
    std::vector<std::unique_ptr<Node>> children;
    Node* parent = nullptr;
    double visitTimes = 0;
    double qualityValue = Largest;
    State state;
};

// One clip of one piece, with the pieces' volume terms.
struct MCTSearch::Trial {
    bool ok = false;
    DecompMeshPtr pos;
    DecompMeshPtr neg;
    DecompMeshPtr posHull;
    DecompMeshPtr negHull;
    double posRv = 0;
    double negRv = 0;
    double value = Largest;

    // Against exact hulls, which stay cached on the pieces, or against rollout hulls.
    void Run(const DecompMesh& mesh, const DecompPlane& plane, double k, bool exact) {
        ok = MeshClipper::Clip(mesh, plane, pos, neg);
        value = Largest;
        if (!ok)
            return;
        posHull = exact ? pos->GetConvexHull() : pos->GetApproxConvexHull(RolloutHullVertices);
        negHull = exact ? neg->GetConvexHull() : neg->GetApproxConvexHull(RolloutHullVertices);
        posRv = ConcavityComputer::ComputeRvCost(*pos, *posHull, k);
        negRv = ConcavityComputer::ComputeRvCost(*neg, *negHull, k);
        // A cut is only as good as the worse of its two pieces.
        value = std::max(posRv, negRv);
    }
};

// At least one node and a depth of one are forced because both are used as divisors. Zero
// iterations are allowed: the root then gets no children and Search returns false.
MCTSearch::MCTSearch(DecompMeshPtr mesh, double threshold, int mctsNodes, int mctsIterations, int mctsMaxDepth,
                     double rvK, Engine::RandomGenerator& rng)
    : _initialMesh(std::move(mesh)), _threshold(threshold), _mctsNodes(std::max(mctsNodes, 1)),
      _mctsIterations(std::max(mctsIterations, 0)), _mctsMaxDepth(std::max(mctsMaxDepth, 1)), _rvK(rvK), _rng(rng) {}

// Defined here, where Trial is complete, since the root trials are held by unique pointers.
MCTSearch::~MCTSearch() = default;

std::vector<DecompPlane> MCTSearch::GenerateCandidatePlanes(const DecompMesh& mesh) {
    std::vector<DecompPlane> planes;
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = mesh.Min(axis), hi = mesh.Max(axis);
        const double extent = hi - lo;
        if (!(extent >= MinAxisExtent))
            continue;
        // An extent of 1 with 20 nodes gives a margin of 0.05, a step of 0.045 and 21 planes from
        // 0.05 to 0.95. An extent of 0.1 gives a margin of 0.015 and the smallest step, 0.01, so 8
        // planes. An extent of 0.02 has no room between its margins and gives none.
        const double margin = std::max(MinMargin, extent * MarginShare);
        const double first = lo + margin;
        if (first >= hi - margin)
            continue;
        const double step = std::max((hi - margin - first) / _mctsNodes, MinStep);
        // The small tolerance keeps the last plane when the repeated additions round slightly
        // upwards.
        for (double position = first; position <= hi - margin + 1e-10; position += step)
            planes.push_back(DecompPlane::AxisAligned(axis, position));
    }
    // Moves are later tried from the front of the list, so without the shuffle a short search
    // would see only planes of the first axis.
    for (std::size_t n = planes.size(); n >= 2; --n)
        std::swap(planes[n - 1], planes[_rng.Index(n)]);
    return planes;
}

std::shared_ptr<MCTSearch::Part> MCTSearch::MakePart(DecompMeshPtr mesh, DecompMeshPtr hull, double rv) {
    auto part = std::make_shared<Part>();
    part->hull = std::move(hull);
    part->rv = rv;
    // This must come before the mesh is moved into the part. It also draws random numbers, so the
    // order of MakePart calls affects the outcome.
    part->availableMoves = GenerateCandidatePlanes(*mesh);
    part->mesh = std::move(mesh);
    return part;
}

void MCTSearch::PrepareRootMoves(Part& root) {
    // An iteration expands at most one move, so moves beyond the iteration count can never be
    // reached: 63 moves and 40 iterations need 40 trials.
    const std::size_t count = std::min(root.availableMoves.size(), std::size_t(_mctsIterations));
    _rootTrials.resize(count);
    Engine::ParallelFor(count, [&](std::size_t i) {
        auto trial = std::make_unique<Trial>();
        trial->Run(*root.mesh, root.availableMoves[i], _rvK, true);
        _rootTrials[i] = std::move(trial);
    });
    _rootPart = &root;
}

MCTSearch::Node* MCTSearch::Expand(Node* node) {
    const State& state = node->state;
    Part& worst = *state.parts[state.worstPartIdx];
    // The choice is used up even if the clip fails, so no move of a part is expanded twice.
    const std::size_t i = worst.nextChoice++;
    if (i >= worst.availableMoves.size())
        return node;
    const DecompPlane& plane = worst.availableMoves[i];
    Trial local;
    Trial* trial = &local;
    // The root part can also be the worst part of a deeper state, after a failed cut; the trial
    // prepared for its move is equally valid there.
    if (&worst == _rootPart && i < _rootTrials.size())
        trial = _rootTrials[i].get();
    else
        local.Run(*worst.mesh, plane, _rvK, true);

    auto child = std::make_unique<Node>();
    child->parent = node;
    State& next = child->state;
    next = state;
    if (trial->ok) {
        // The two new pieces go to the end and later indices shift: cutting B in {A, B, C} gives
        // {A, C, pos, neg}. The old worst index no longer holds, hence FindWorst.
        next.parts.erase(next.parts.begin() + std::ptrdiff_t(state.worstPartIdx));
        next.parts.push_back(MakePart(trial->pos, trial->posHull, trial->posRv));
        next.parts.push_back(MakePart(trial->neg, trial->negHull, trial->negRv));
        next.FindWorst();
    } else {
        // The child keeps the uncut parts. Its cost makes DefaultPolicy return Largest, so
        // BestChild does not prefer it over a child whose cut worked.
        next.currentCost = Largest;
    }
    next.currentRound = state.currentRound + 1;
    next.actionTaken = plane;
    next.actionPartIdx = state.worstPartIdx;
    node->children.push_back(std::move(child));
    return node->children.back().get();
}

MCTSearch::Node* MCTSearch::BestChild(Node* node, double c) {
    if (node->children.empty())
        return nullptr;
    Node* best = nullptr;
    double bestScore = Largest;
    const double logVisits = std::log(node->visitTimes + 1);
    for (const auto& child : node->children) {
        if (child->visitTimes < 1e-10)
            continue;
        // Lower is better, so the bonus for rarely visited children is subtracted. Under a node
        // with 19 visits it is about 2.45 c for a child visited once and 1.22 c for one visited
        // four times. With c = 0 only the quality counts.
        const double score = child->qualityValue - c * std::sqrt(2 * logVisits / child->visitTimes);
        if (score < bestScore) {
            bestScore = score;
            best = child.get();
        }
    }
    // Children whose quality is still Largest never score below the starting value, so if there
    // are no others the first child is taken.
    return best ? best : node->children.front().get();
}

MCTSearch::Node* MCTSearch::TreePolicy(Node* node, double c) {
    for (int step = 0; step < MaxDescent; ++step) {
        if (node->state.IsTerminal())
            return node;
        if (!node->state.IsAllExpanded())
            return Expand(node);
        Node* next = BestChild(node, c);
        // A node can be fully expanded yet childless, because its worst part's moves were used up
        // through another state sharing that part. It then serves as the leaf.
        if (!next)
            return node;
        node = next;
    }
    return node;
}

// Plays on from a state with random cuts and returns the sum of the worst terms, one per round,
// divided by the full depth. With a depth of 3, a state at round 1 with cost 0.3 and later worst
// terms of 0.2 and 0.1 gives 0.6 / 3 = 0.2. Stopping early, once the worst term is within the
// threshold, adds nothing for the rounds left, which favours quick progress.
double MCTSearch::DefaultPolicy(const State& state) {
    double cost = state.currentCost;
    if (cost >= FailedCost)
        return Largest;
    // A copy of the list, so that the rollout leaves the tree's state alone. It does not advance
    // nextChoice either.
    std::vector<std::shared_ptr<Part>> parts = state.parts;
    int depth = state.currentRound;
    if (depth >= _mctsMaxDepth)
        return cost / _mctsMaxDepth;
    std::size_t worst = state.worstPartIdx;
    double worstRv = state.currentCost;
    while (worst < parts.size() && worstRv > _threshold && !parts[worst]->availableMoves.empty()) {
        const Part& part = *parts[worst];
        const std::size_t moves = part.availableMoves.size();
        const int tries = int(std::min<std::size_t>(RolloutTries, moves));
        // The draws come first, in order; the clips they pick do not draw, so they run side by side.
        std::array<std::size_t, RolloutTries> picks{};
        // The same move may be drawn more than once; on equal values the first try is kept.
        for (int t = 0; t < tries; ++t)
            picks[t] = _rng.Index(moves);
        std::array<Trial, RolloutTries> trials;
        ForEachTrial(*part.mesh, std::size_t(tries),
                     [&](std::size_t t) { trials[t].Run(*part.mesh, part.availableMoves[picks[t]], _rvK, false); });
        int bestTry = -1;
        double best = Largest;
        for (int t = 0; t < tries; ++t) {
            if (trials[t].ok && trials[t].value < best) {
                best = trials[t].value;
                bestTry = t;
            }
        }
        if (bestTry < 0 || best >= FailedCost)
            return cost / _mctsMaxDepth;
        // This may free the piece that `part` refers to, so from here on only the trials are used,
        // which hold their own pieces.
        parts.erase(parts.begin() + std::ptrdiff_t(worst));
        const Trial& chosen = trials[bestTry];
        parts.push_back(MakePart(chosen.pos, chosen.posHull, chosen.posRv));
        parts.push_back(MakePart(chosen.neg, chosen.negHull, chosen.negRv));
        worst = 0;
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (parts[i]->rv > parts[worst]->rv)
                worst = i;
        worstRv = parts[worst]->rv;
        ++depth;
        cost += worstRv;
        if (depth >= _mctsMaxDepth)
            return cost / _mctsMaxDepth;
    }
    return cost / _mctsMaxDepth;
}

// Narrows a bracket around the plane's offset and leaves in `best` the trial that belongs to the
// returned plane, so that the caller gets matching pieces without another clip.
DecompPlane MCTSearch::TernaryRefine(const DecompPlane& plane, Trial& best) {
    const int axis = plane.GetAxis();
    if (axis < 0) {
        best.Run(*_initialMesh, plane, _rvK, true);
        return plane;
    }
    const double offset = plane.GetOffset();
    const double lo = _initialMesh->Min(axis), hi = _initialMesh->Max(axis);
    const double step = (hi - lo) / (_mctsNodes + 1);
    // The bracket reaches one step to either side but stays half a step inside the mesh. For a
    // mesh from 0 to 1 with 19 nodes the step is 0.05, so an offset of 0.5 gives 0.45 to 0.55; ten
    // rounds, each keeping two thirds, shrink that to about 0.0017.
    double left = std::max(lo + step * 0.5, offset - step);
    double right = std::min(hi - step * 0.5, offset + step);
    best.Run(*_initialMesh, DecompPlane::AxisAligned(axis, offset), _rvK, true);
    DecompPlane result = plane;
    for (int iteration = 0; iteration < RefineIterations && right - left > RefineStop; ++iteration) {
        const double third = (right - left) / 3;
        const std::array<double, 2> at{left + third, right - third};
        std::array<Trial, 2> probes;
        Engine::ParallelFor(
            2, [&](std::size_t k) { probes[k].Run(*_initialMesh, DecompPlane::AxisAligned(axis, at[k]), _rvK, true); });
        const double vL = probes[0].value, vR = probes[1].value;
        const int better = vL < vR ? 0 : 1;
        // The cost need not have a single valley, so the best cut seen is kept apart from the
        // bracket, and the result is never worse than the plane given. A failed probe has the
        // value Largest and cannot win.
        if (std::min(vL, vR) < best.value) {
            best = std::move(probes[better]);
            result = DecompPlane::AxisAligned(axis, at[better]);
        }
        if (vL < vR)
            right -= third;
        else
            left += third;
    }
    return result;
}

// Returns false when the mesh has no positive volume term, when no cut could be tried, or when the
// chosen cut fails; the output meshes are then null.
bool MCTSearch::Search(DecompPlane& bestPlane, DecompMeshPtr& posMesh, DecompMeshPtr& negMesh) {
    bestPlane = {};
    posMesh.reset();
    negMesh.reset();
    const DecompMeshPtr hull = _initialMesh->GetConvexHull();
    const double rv0 = ConcavityComputer::ComputeRvCost(*_initialMesh, *hull, _rvK);
    if (!(rv0 > 0))
        return false;
    auto root = std::make_unique<Node>();
    auto rootPart = std::make_shared<Part>();
    rootPart->mesh = _initialMesh;
    rootPart->hull = hull;
    rootPart->rv = rv0;
    rootPart->availableMoves = GenerateCandidatePlanes(*_initialMesh);
    root->state.parts = {rootPart};
    root->state.currentCost = rv0;
    root->state.maxDepth = _mctsMaxDepth;
    // A root without candidate planes needs no trials: TreePolicy keeps returning the root itself,
    // and no children appear.
    if (!root->state.IsTerminal())
        PrepareRootMoves(*rootPart);
    // Puts the exploration bonus on the scale of the rollout values, which are also divided by the
    // depth. The root of two cancels the one in BestChild: with rv0 = 0.8 and a depth of 4 the
    // bonus is 0.2 times sqrt(logVisits / visits).
    const double c = rv0 / (_mctsMaxDepth * Sqrt2);
    for (int iteration = 0; iteration < _mctsIterations; ++iteration) {
        DecompEngine::ThrowIfCancelled();
        Node* leaf = TreePolicy(root.get(), c);
        const double value = DefaultPolicy(leaf->state);
        // The leaf's value goes up to the root, and each ancestor keeps the minimum.
        for (Node* node = leaf; node; node = node->parent) {
            node->visitTimes += 1;
            if (value < node->qualityValue)
                node->qualityValue = value;
        }
    }
    if (root->children.empty())
        return false;
    const Node* best = BestChild(root.get(), 0);
    Trial cut;
    bestPlane = TernaryRefine(best->state.actionTaken, cut);
    if (!cut.ok)
        return false;
    posMesh = cut.pos;
    negMesh = cut.neg;
    return true;
}

} // namespace Qorvex::Decomp
