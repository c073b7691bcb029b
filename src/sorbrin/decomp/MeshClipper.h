#pragma once

#include "sorbrin/decomp/DecompMesh.h"
#include "sorbrin/decomp/DecompPlane.h"

namespace Qorvex::Decomp {

/// Splits a mesh by a plane into the part above it and the part below, each closed again by a cap in the plane.
///
/// Triangles that cross the plane are split; a cut edge is intersected once and both pieces share its point with
/// their neighbouring triangles. Each piece is then capped over its own open rim in the plane, found by position, so
/// split vertices, pieces of earlier cuts and planes through existing edges all close.
class MeshClipper {
public:
    /// Vertices this close to the plane lie on it.
    static constexpr double OnPlaneTolerance = 1e-6;

    /// The two pieces, when each has at least 4 vertices and 4 triangles; otherwise false and both left empty. The
    /// input is not changed.
    static bool Clip(const DecompMesh& mesh, const DecompPlane& plane, DecompMeshPtr& posMesh, DecompMeshPtr& negMesh);
};

} // namespace Qorvex::Decomp
