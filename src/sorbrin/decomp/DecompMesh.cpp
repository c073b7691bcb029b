/*
 * Measures, normalises, samples and hulls a triangle mesh in double precision. Normalize returns
 * the frame that Recover needs to undo it; both move the vertices, so both recompute the box and
 * drop the cached hull. Code that edits `vertices` directly has to call ComputeBBox and
 * InvalidateHull itself. Both hull getters end in ConvexHull3D::ComputeHull: the exact one caches
 * its result, while the approximate one first thins the vertices.
 */
#include "sorbrin/decomp/DecompMesh.h"

#include "sorbrin/decomp/ConvexHull3D.h"
#include "sorbrin/decomp/Lanes.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qorvex::Decomp {

namespace {

// Below this a box is a point: it is normalised with scale 1.
constexpr double MinScale = 1e-15;
// A total area below this makes SamplePoints return the vertices, which also keeps its division by
// the area away from zero.
constexpr double MinArea = 1e-15;

} // namespace

std::string Vec3d::ToString() const {
    return fmt::format("({:.4f}, {:.4f}, {:.4f})", x, y, z);
}

// The products wrap modulo 2^32, and the unequal factors make the order of the components count.
std::size_t Vec3d::Hash() const {
    const std::hash<double> h;
    return std::size_t(std::uint32_t(h(x)) ^ (397u * std::uint32_t(h(y))) ^ (17u * std::uint32_t(h(z))));
}

double& Vec3d::Throw(int index) {
    throw std::out_of_range(fmt::format("Vec3d has no component {}", index));
}

DecompMesh::DecompMesh(std::vector<Vec3d> vertices_, std::vector<std::uint32_t> triangles_)
    : vertices(std::move(vertices_)), triangles(std::move(triangles_)) {
    ComputeBBox();
}

void DecompMesh::ComputeBBox() {
    bbox = {};
    if (vertices.empty())
        return;
    // Starts from a real vertex: starting from 0 would stretch the box of a mesh lying wholly at x
    // = 5 to 7 back to the origin.
    bbox = {vertices[0].x, vertices[0].x, vertices[0].y, vertices[0].y, vertices[0].z, vertices[0].z};
    for (const Vec3d& v : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            const std::size_t low = 2 * std::size_t(axis);
            bbox[low] = std::min(bbox[low], v[axis]);
            bbox[low + 1] = std::max(bbox[low + 1], v[axis]);
        }
    }
}

// Sums six times the signed volume of the tetrahedron each triangle forms with the origin. On a
// closed mesh the origin's position cancels out; on an open one the result depends on it. The
// triangle (1,0,0), (0,1,0), (0,0,1) adds 1, thus 1/6.
double DecompMesh::ComputeVolume() const {
    double volume = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3d& p0 = vertices[triangles[t]];
        volume += Vec3d::Dot(p0, Vec3d::Cross(vertices[triangles[t + 1]], vertices[triangles[t + 2]]));
    }
    return volume / 6;
}

double DecompMesh::TriangleArea(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2) {
    return 0.5 * Vec3d::Cross(p1 - p0, p2 - p0).Magnitude();
}

double DecompMesh::ComputeArea() const {
    double area = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        area += TriangleArea(vertices[triangles[t]], vertices[triangles[t + 1]], vertices[triangles[t + 2]]);
    return area;
}

DecompMesh::Frame DecompMesh::Normalize() {
    ComputeBBox();
    Frame frame;
    frame.center = {(bbox[0] + bbox[1]) * 0.5, (bbox[2] + bbox[3]) * 0.5, (bbox[4] + bbox[5]) * 0.5};
    frame.scale = std::max({Extent(0), Extent(1), Extent(2)}) * 0.5;
    // Negated so that a NaN scale, which fails every comparison, is replaced as well.
    if (!(frame.scale >= MinScale))
        frame.scale = 1;
    for (Vec3d& v : vertices)
        v = (v - frame.center) / frame.scale;
    ComputeBBox();
    InvalidateHull();
    return frame;
}

void DecompMesh::Recover(const Frame& frame) {
    for (Vec3d& v : vertices)
        v = v * frame.scale + frame.center;
    ComputeBBox();
    InvalidateHull();
}

std::vector<Vec3d> DecompMesh::SamplePoints(int resolution, Engine::RandomGenerator& rng) const {
    const double area = ComputeArea();
    if (area < MinArea || triangles.size() < 3)
        return vertices;
    std::vector<Vec3d> points;
    points.reserve(std::size_t(std::max(resolution, 0)) + TriangleCount());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3d& p0 = vertices[triangles[t]];
        const Vec3d& p1 = vertices[triangles[t + 1]];
        const Vec3d& p2 = vertices[triangles[t + 2]];
        // With resolution 800 and a total area of 10, a triangle of area 2.5 gets 200 points. A
        // share of 0.3 rounds to 0 and is raised to 1, so many tiny triangles push the total above
        // `resolution`.
        const double share = TriangleArea(p0, p1, p2) * resolution / area;
        const auto count = std::size_t(std::max(std::nearbyint(share), 1.0));
        for (std::size_t n = 0; n < count; ++n) {
            double r1 = rng.NextDouble();
            double r2 = rng.NextDouble();
            // Folds the outer half of the unit square back onto the triangle, which stays uniform
            // and needs no redraw: 0.7 and 0.6 become 0.3 and 0.4, leaving p0 a weight of 0.3.
            if (r1 + r2 > 1) {
                r1 = 1 - r1;
                r2 = 1 - r2;
            }
            points.push_back(p0 * (1 - r1 - r2) + p1 * r1 + p2 * r2);
        }
    }
    return points;
}

// The reference is to the cache slot itself, so a caller keeping the hull beyond an invalidation
// must copy the pointer.
const DecompMeshPtr& DecompMesh::GetConvexHull() {
    if (!_cachedHull)
        _cachedHull = ConvexHull3D::ComputeHull(vertices);
    return _cachedHull;
}

DecompMeshPtr DecompMesh::GetApproxConvexHull(int maxVerts) {
    // Fewer than the six axis extremes would leave the hull flat for no saving.
    const std::size_t wanted = std::size_t(std::max(maxVerts, 6));
    if (wanted >= vertices.size())
        return GetConvexHull();
    const std::size_t n = vertices.size();
    // Coordinates apart, two vertices a step, and one pass that both lowers the distances and finds the farthest
    // point. A taken vertex is marked by a negative distance; so is the padding after an odd count.
    const std::size_t padded = n + n % 2;
    thread_local std::vector<double> xs, ys, zs, distance;
    xs.assign(padded, 0);
    ys.assign(padded, 0);
    zs.assign(padded, 0);
    distance.assign(padded, std::numeric_limits<double>::max());
    // At least seven vertices get this far, so back() exists.
    distance.back() = n % 2 ? -1 : distance.back();
    for (std::size_t i = 0; i < n; ++i) {
        xs[i] = vertices[i].x;
        ys[i] = vertices[i].y;
        zs[i] = vertices[i].z;
    }
    std::vector<Vec3d> selected;
    selected.reserve(wanted);
    // Takes a vertex and returns the farthest one left (the first on ties), found in the same pass.
    auto take = [&](std::size_t index) {
        selected.push_back(vertices[index]);
        distance[index] = -1;
        const DoubleLanes px{xs[index], xs[index]}, py{ys[index], ys[index]}, pz{zs[index], zs[index]};
        const double *const x = xs.data(), *const y = ys.data(), *const z = zs.data();
        double* const d = distance.data();
        // Taken vertices and padding sit at -1 and the comparison is strict, so they never win,
        // whereas an untaken duplicate at distance 0 still can.
        DoubleLanes farthestDistance{-1, -1};
        IndexLanes farthest{0, 0};
        IndexLanes at{0, 1};
        for (std::size_t i = 0; i < padded; i += 2, at += 2) {
            const DoubleLanes dx = LoadLanes<DoubleLanes>(x + i) - px, dy = LoadLanes<DoubleLanes>(y + i) - py,
                              dz = LoadLanes<DoubleLanes>(z + i) - pz;
            const DoubleLanes sqr = dx * dx + dy * dy + dz * dz;
            const DoubleLanes was = LoadLanes<DoubleLanes>(d + i);
            const DoubleLanes lowered = was < 0 ? was : (sqr < was ? sqr : was);
            StoreLanes(d + i, lowered);
            const IndexLanes farther = lowered > farthestDistance;
            farthestDistance = farther ? lowered : farthestDistance;
            farthest = farther ? at : farthest;
        }
        // Each lane holds its first farthest vertex; of two equally far, the lower index comes first.
        const bool second = farthestDistance[1] > farthestDistance[0] ||
                            (farthestDistance[1] == farthestDistance[0] && farthest[1] < farthest[0]);
        return std::size_t(farthest[second ? 1 : 0]);
    };
    std::size_t next = 0;
    // One vertex may be extreme along several axes; the distance test takes it once. At most six
    // are taken, so `wanted` is not exceeded and an untaken vertex remains for the loop below.
    for (std::size_t extreme : ConvexHull3D::ExtremePoints(vertices))
        if (distance[extreme] >= 0)
            next = take(extreme);
    while (selected.size() < wanted)
        next = take(next);
    return ConvexHull3D::ComputeHull(selected);
}

} // namespace Qorvex::Decomp
