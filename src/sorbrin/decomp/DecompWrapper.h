#pragma once

#include "sorbrin/decomp/DecompEngine.h"

namespace Qorvex::Decomp {

/// The decomposition's front end for tools: the same run, callback and cancel flag as DecompEngine.
class DecompWrapper {
public:
    /// Runs DecompEngine::Run.
    static std::vector<Engine::MeshPtr> RunDecomposition(const Engine::Mesh& mesh, const DecompParameters& parameters) {
        return DecompEngine::Run(mesh, parameters);
    }
    /// DecompEngine::OnProgress.
    static DecompEngine::Progress& OnProgress() { return DecompEngine::OnProgress; }
    /// Whether DecompEngine::Cancelled is set.
    static bool Cancelled() { return DecompEngine::Cancelled.load(); }
    /// Sets or clears DecompEngine::Cancelled; any thread may call it.
    static void SetCancelled(bool cancelled) { DecompEngine::Cancelled.store(cancelled); }
    /// Always true: the decomposition is built in.
    static bool IsAvailable() { return true; }
};

} // namespace Qorvex::Decomp
