#pragma once

#include "sorbrin/decomp/DecompMesh.h"

#include <functional>
#include <string>
#include <vector>

// Closed meshes, wound outward, for the decomposition's tests and benchmarks.
namespace DecompShapes {

using Qorvex::Decomp::DecompMesh;
using Qorvex::Decomp::Vec3d;

/// An axis-aligned box, 8 vertices and 12 triangles.
DecompMesh Box(Vec3d min, Vec3d max);
/// The boundary of a set of unit cells, one string per row of one layer: '#' is solid. Layers stack along z,
/// rows run along y, characters along x. Cells must not touch along an edge only.
DecompMesh Cells(const std::vector<std::vector<std::string>>& layers, double cellSize = 1);
/// A tube of circular section around a closed curve given for t in [0, 1).
DecompMesh TubeAround(const std::function<Vec3d(double)>& curve, double radius, int lengthSegments, int ringSegments);
/// Radii 0.75 and 0.25, as many quads around as across times two.
DecompMesh Torus(int around = 32, int across = 16, double major = 0.75, double minor = 0.25);
/// A trefoil knot tube.
DecompMesh Knot(int lengthSegments = 128, int ringSegments = 16);
/// The same triangles with three vertices of their own each, as flat-shaded meshes come.
DecompMesh Split(const DecompMesh& mesh);
/// Turned by the angles (degrees, about x, then y, then z) and then moved.
DecompMesh Transformed(const DecompMesh& mesh, Vec3d degrees, Vec3d offset);
/// Every triangle's winding reversed.
DecompMesh Reversed(const DecompMesh& mesh);

/// Whether each edge, vertices matched by position, is used as often in one direction as in the other.
bool IsClosed(const DecompMesh& mesh);

} // namespace DecompShapes
