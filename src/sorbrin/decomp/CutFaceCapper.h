#pragma once

#include "sorbrin/decomp/Vec3d.h"

#include <cstdint>
#include <vector>

namespace Qorvex::Decomp {

/// Closes the rim that a plane cut leaves in one piece.
///
/// The rim is every edge between two in-plane vertices that the piece uses in one direction only, vertices being
/// matched by position. Its edges are chained into loops, each edge once; a walk that meets itself sheds a simple
/// loop. The loops are filled in the plane, holes kept open, with triangles facing `capNormal`.
class CutFaceCapper {
public:
    /// Appends cap triangles over the piece's own vertices. `onPlane` flags the vertices that lie in the plane.
    static void Cap(const std::vector<Vec3d>& vertices, std::vector<std::uint32_t>& triangles,
                    const std::vector<std::uint8_t>& onPlane, const Vec3d& capNormal);

    /// Unit vectors U and V in the plane with U × V along the normal.
    static void BuildPlaneCoords(const Vec3d& normal, Vec3d& u, Vec3d& v);
};

} // namespace Qorvex::Decomp
