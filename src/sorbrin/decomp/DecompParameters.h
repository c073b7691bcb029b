#pragma once

#include <cstdint>

namespace Qorvex::Decomp {

/// Whether the input is rebuilt as a closed voxel surface before it is decomposed.
enum class DecompPreprocessMode : std::int32_t {
    /// Repair when the mesh is not closed with every edge used once in each direction.
    Auto = 0,
    /// Always repair.
    On = 1,
    /// Never repair: faster, but an open mesh may give poor pieces.
    Off = 2,
};

/// The settings of one convex decomposition, stored with the component that owns them. The ranges are the editor's;
/// the engine takes any value and limits only those that could otherwise exhaust the machine.
struct DecompParameters {
    /// How closely colliders must follow the mesh surface.
    /// Lower = more accurate (more pieces, slower).
    /// Higher = fewer pieces (faster, rougher fit).
    /// Recommended: 0.05 (precise) to 0.2 (fast). Range 0.01 to 1.
    float threshold = 0.1f;
    /// Maximum number of collider pieces to generate.
    /// -1 = no limit (let the algorithm decide).
    /// Use a positive value to cap the number of colliders.
    std::int32_t maxConvexHull = -1;
    /// Mesh repair mode.
    /// Auto: check if the mesh needs repair.
    /// On: always repair.
    /// Off: skip repair (faster, but may fail on non-manifold meshes).
    DecompPreprocessMode preprocessMode = DecompPreprocessMode::Auto;
    /// Voxel grid resolution for mesh repair (20-100).
    /// Higher = better detail preservation but slower.
    /// Lower = faster but may lose thin features.
    std::int32_t preprocessResolution = 30;
    /// Number of points sampled on the mesh surface to evaluate fit quality.
    /// Higher = more accurate quality checks but slower.
    /// Recommended: 500–2000. Range 200 to 10000.
    std::int32_t sampleResolution = 800;
    /// Number of candidate cutting positions tested per split.
    /// Higher = better cuts but slower.
    /// Recommended: 10–20. Range 5 to 40.
    std::int32_t mctsNodes = 12;
    /// How many times the algorithm explores different cuts per split.
    /// Higher = better results but slower.
    /// Recommended: 50 (fast) to 200 (high quality). Range 20 to 2000.
    std::int32_t mctsIteration = 50;
    /// How many cuts ahead the algorithm plans.
    /// Higher = smarter cuts but exponentially slower.
    /// Recommended: 2–3. Range 2 to 7.
    std::int32_t mctsMaxDepth = 2;
    /// Align the mesh to its principal axes before splitting.
    /// Can improve results for elongated or rotated meshes.
    /// (Stored and shown; the decomposition does not use it yet.)
    bool pca = false;
    /// Merge similar adjacent pieces after decomposition.
    /// Reduces the number of colliders without losing much accuracy.
    bool merge = true;
    /// Fixed seed for reproducible results. 0 = default seed.
    std::uint32_t seed = 0;
};

} // namespace Qorvex::Decomp
