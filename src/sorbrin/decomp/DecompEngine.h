#pragma once

#include "engine/render/Mesh.h"
#include "sorbrin/decomp/DecompMesh.h"
#include "sorbrin/decomp/DecompParameters.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Qorvex::Decomp {

/// Thrown by a decomposition that was cancelled through DecompEngine::Cancelled.
class DecompCancelledError : public std::runtime_error {
public:
    DecompCancelledError() : std::runtime_error("Convex decomposition cancelled by user.") {}
};

/// Turns a mesh into convex hulls: repaired when asked, normalised, split breadth-first by the tree search until each
/// piece is convex enough (the pieces of a pass side by side), merged, and moved back.
///
/// A seed gives the same hulls on any number of threads. Every hull returned is closed and convex.
class DecompEngine {
public:
    /// Receives a message and the fraction of the run done.
    using Progress = std::function<void(const std::string&, float)>;

    /// Called on the running thread as the run goes on; optional. While one is set, sections are timed and the
    /// profiler's report is logged at the end.
    static inline Progress OnProgress;
    /// Set from any thread to end the running decomposition, and every later one until cleared, with
    /// DecompCancelledError.
    static inline std::atomic<bool> Cancelled = false;

    /// The hulls of `mesh`, in its space, named "Decomp_Hull_0" onwards; possibly none. Blocks until done. Throws
    /// std::invalid_argument for an index out of range, an index count that is no multiple of three or a coordinate
    /// that is not finite.
    static std::vector<Engine::MeshPtr> Run(const Engine::Mesh& mesh, const DecompParameters& parameters);

    /// The same on the decomposition's own mesh, whose coordinates it leaves alone: the hulls, in its space, before
    /// degenerate ones are dropped.
    static std::vector<DecompMeshPtr> Compute(const DecompMesh& mesh, const DecompParameters& parameters);

    /// Whether every edge, vertices matched by position, is used once in each direction.
    static bool IsLikelyManifold(const DecompMesh& mesh);

    /// Throws DecompCancelledError when the run has been cancelled.
    static void ThrowIfCancelled();

    /// More pieces than this, done and waiting together, mean that cutting no longer converges: the waiting ones are
    /// then kept as their hulls.
    static constexpr std::size_t MaxPieces = 4096;
    /// Open pieces, left by a mesh with holes that was not repaired, are cut at most this often in a run; later ones
    /// are kept as their hulls.
    static constexpr std::size_t MaxOpenCuts = 64;
    /// At most this many breadth-first passes.
    static constexpr int MaxPasses = 100;
};

} // namespace Qorvex::Decomp
