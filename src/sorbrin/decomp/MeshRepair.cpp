/*
 * Rebuilds a mesh as the outer skin of a voxel grid and pulls that skin back onto the input
 * surface. `Repair` runs the steps in a fixed order over one shared grid: cells touched by a
 * triangle become occupied, a flood from the border marks the exterior, and faces between the two
 * become triangles. The flood needs the finished occupied cells as its walls, and the extraction
 * needs the finished flood. Cavities that the flood can't reach stay empty and yield no faces, so
 * inner walls disappear.
 */
#include "sorbrin/decomp/MeshRepair.h"

#include "sorbrin/decomp/ProfileScope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

namespace Qorvex::Decomp {

namespace {

constexpr int MinResolution = 4;
// Memory grows with the cube of the resolution: 200 gives 8,000,000 cells.
constexpr int MaxResolution = 200;
constexpr double MarginShare = 0.05;
constexpr double MarginFloor = 1e-8;
constexpr int MinBuckets = 4;
constexpr int MaxBuckets = 64;

// One separating axis in a coordinate plane: the projections of two triangle vertices against the box's.
bool Separated(double p0, double p1, double radius) {
    // The comparisons are strict, so a projection that just touches the box counts as overlap.
    return std::min(p0, p1) > radius || std::max(p0, p1) < -radius;
}

int ClampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

} // namespace

// Separating axis test: two convex shapes are disjoint exactly when their projections part on one
// of 13 axes, here nine edge products, three box axes and the triangle's normal. The first axis
// that parts them ends the test.
bool MeshRepair::TriangleBoxIntersect(const Vec3d& v0, const Vec3d& v1, const Vec3d& v2, const Vec3d& boxMin,
                                      const Vec3d& boxMax) {
    // With the box centred on the origin, its projection on a direction is simply -radius to
    // +radius.
    const Vec3d center = (boxMin + boxMax) * 0.5;
    const Vec3d h = (boxMax - boxMin) * 0.5;
    const std::array<Vec3d, 3> v{v0 - center, v1 - center, v2 - center};
    const std::array<Vec3d, 3> e{v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    // The nine edge × axis directions.
    for (int i = 0; i < 3; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // For axis x, a1 is y and a2 is z, and x × e = (0, -e.z, e.y), which gives d1 and d2.
            // An edge parallel to the axis gives a zero direction, where projections and radius
            // are all 0 and nothing is separated.
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            // Direction: axis unit × edge, which lies in the plane of a1 and a2.
            const double d1 = -e[i][a2], d2 = e[i][a1];
            double lo = std::numeric_limits<double>::max(), hi = -lo;
            for (const Vec3d& p : v) {
                const double s = d1 * p[a1] + d2 * p[a2];
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
            const double radius = h[a1] * std::abs(d1) + h[a2] * std::abs(d2);
            if (Separated(lo, hi, radius))
                return false;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = std::min({v[0][axis], v[1][axis], v[2][axis]});
        const double hi = std::max({v[0][axis], v[1][axis], v[2][axis]});
        if (lo > h[axis] || hi < -h[axis])
            return false;
    }
    // The normal needs no unit length because both sides of the comparison scale with it. For a
    // triangle without area both are 0, so the earlier axes alone decide.
    const Vec3d n = Vec3d::Cross(e[0], e[1]);
    const double radius = h.x * std::abs(n.x) + h.y * std::abs(n.y) + h.z * std::abs(n.z);
    return std::abs(Vec3d::Dot(n, v[0])) <= radius;
}

void MeshRepair::Voxelize(const DecompMesh& mesh, Grid& grid) {
    const ProfileScope scope("MeshRepair.Voxelize");
    // With a grid minimum of -1.1 and a cell size of 0.55, the value 1.0 gives 2.1 / 0.55 = 3.8,
    // so cell 3.
    auto cellOf = [&](double value, int axis) { return int((value - grid.min[axis]) / grid.cell[axis]); };
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vec3d& a = mesh.vertices[mesh.triangles[t]];
        const Vec3d& b = mesh.vertices[mesh.triangles[t + 1]];
        const Vec3d& c = mesh.vertices[mesh.triangles[t + 2]];
        std::array<int, 3> lo{}, hi{};
        for (int axis = 0; axis < 3; ++axis) {
            // The triangle's bounding box limits which cells get the exact test. Clamping keeps
            // the indices inside the grid.
            lo[axis] = std::max(0, cellOf(std::min({a[axis], b[axis], c[axis]}), axis));
            hi[axis] = std::min(grid.n - 1, cellOf(std::max({a[axis], b[axis], c[axis]}), axis));
        }
        for (int i = lo[0]; i <= hi[0]; ++i)
            for (int j = lo[1]; j <= hi[1]; ++j)
                for (int k = lo[2]; k <= hi[2]; ++k) {
                    std::uint8_t& cell = grid.cells[grid.Index(i, j, k)];
                    if (cell == OCCUPIED)
                        continue;
                    const Vec3d boxMin{i * grid.cell.x + grid.min.x, j * grid.cell.y + grid.min.y,
                                       k * grid.cell.z + grid.min.z};
                    if (TriangleBoxIntersect(a, b, c, boxMin, boxMin + grid.cell))
                        cell = OCCUPIED;
                }
    }
}

// Spreads through cell faces only, so cells that meet just at an edge or a corner don't let the
// flood through. The queue is a vector read by a moving index, and nothing is removed from it.
void MeshRepair::FloodFillExterior(Grid& grid) {
    const ProfileScope scope("MeshRepair.FloodFill");
    const int n = grid.n;
    std::vector<std::array<int, 3>> queue;
    auto seed = [&](int i, int j, int k) {
        if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n)
            return;
        std::uint8_t& cell = grid.cells[grid.Index(i, j, k)];
        if (cell != EMPTY)
            return;
        // Marked when queued, not when visited, so a cell enters the queue at most once, even
        // where border faces overlap.
        cell = EXTERIOR;
        queue.push_back({i, j, k});
    };
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            seed(a, b, 0);
            seed(a, b, n - 1);
            seed(a, 0, b);
            seed(a, n - 1, b);
            seed(0, a, b);
            seed(n - 1, a, b);
        }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        // The binding holds a copy. `seed` may grow the queue and move its storage, which would
        // leave a reference dangling.
        const auto [i, j, k] = queue[next];
        seed(i - 1, j, k);
        seed(i + 1, j, k);
        seed(i, j - 1, k);
        seed(i, j + 1, k);
        seed(i, j, k - 1);
        seed(i, j, k + 1);
    }
}

DecompMesh MeshRepair::ExtractSurface(const Grid& grid) {
    const ProfileScope scope("MeshRepair.ExtractSurface");
    const int n = grid.n;
    // n cells have n + 1 corners along an axis. At n = 4 the side is 5, and corner (1, 2, 3) gets
    // the key 5 * (5 * 1 + 2) + 3 = 38.
    const std::int64_t side = n + 1;
    std::unordered_map<std::int64_t, std::uint32_t> corners;
    std::vector<Vec3d> vertices;
    std::vector<std::uint32_t> triangles;
    auto corner = [&](int i, int j, int k) {
        // The candidate index is the current vertex count, which is right only if the vertex is
        // appended straight away. For a known corner it is ignored.
        auto [it, added] = corners.try_emplace(side * (side * i + j) + k, std::uint32_t(vertices.size()));
        if (added)
            vertices.push_back(
                {i * grid.cell.x + grid.min.x, j * grid.cell.y + grid.min.y, k * grid.cell.z + grid.min.z});
        return it->second;
    };
    auto outside = [&](int i, int j, int k) {
        // The bounds are tested before the cell is read. Occupied cells can lie on the border when
        // a cell is wider than the margin, and their outer faces must be emitted too.
        return i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n || grid.cells[grid.Index(i, j, k)] == EXTERIOR;
    };
    // Per face: the neighbour's offset and the corners, counter-clockwise seen from outside the cell.
    static constexpr int Offsets[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    static constexpr int Corners[6][4][3] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                if (grid.cells[grid.Index(i, j, k)] != OCCUPIED)
                    continue;
                for (int f = 0; f < 6; ++f) {
                    if (!outside(i + Offsets[f][0], j + Offsets[f][1], k + Offsets[f][2]))
                        continue;
                    std::array<std::uint32_t, 4> c{};
                    for (int q = 0; q < 4; ++q)
                        c[q] = corner(i + Corners[f][q][0], j + Corners[f][q][1], k + Corners[f][q][2]);
                    // Both triangles start at c[0] and follow the quad's order, so they share its
                    // winding.
                    triangles.insert(triangles.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
                }
            }
    return DecompMesh(std::move(vertices), std::move(triangles));
}

// Finds which region of the triangle the point projects to: a corner, an edge or the inside. The
// dot products are reused between the tests, and the order matters, since later tests rely on the
// corners already ruled out.
Vec3d MeshRepair::ClosestPointOnTriangle(const Vec3d& p, const Vec3d& a, const Vec3d& b, const Vec3d& c) {
    const Vec3d ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Vec3d::Dot(ab, ap), d2 = Vec3d::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vec3d bp = p - b;
    const double d3 = Vec3d::Dot(ab, bp), d4 = Vec3d::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const double vc = d1 * d4 - d3 * d2;
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0): d1 = 0.5, d3 = -0.5 and vc =
    // -1, so the result is halfway along ab.
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vec3d cp = p - c;
    const double d5 = Vec3d::Dot(ab, cp), d6 = Vec3d::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double denom = va + vb + vc;
    // Written as a negation so that a NaN sum also returns `a`.
    if (!(std::abs(denom) > 0))
        return a;
    // The weights are barycentric. In the same triangle, p = (0.25,0.25,1) gives va = 0.5 and vb =
    // vc = 0.25, hence (0.25,0.25,0).
    return a + ab * (vb / denom) + ac * (vc / denom);
}

// Moves each vertex to the nearest point of the reference surface. Triangles are sorted into a
// bucket grid first, so a vertex searches outward from its own bucket instead of testing them all.
void MeshRepair::ProjectVertices(DecompMesh& extracted, const DecompMesh& reference) {
    const ProfileScope scope("MeshRepair.ProjectVertices");
    const std::size_t triangleCount = reference.TriangleCount();
    if (triangleCount == 0)
        return;
    // Aims at about one bucket per triangle: 5000 triangles give a cube root of 17.1 and so 18
    // buckets per axis.
    const int g = ClampInt(int(std::ceil(std::cbrt(double(triangleCount)))), MinBuckets, MaxBuckets);
    const Vec3d boxMin{reference.bbox[0], reference.bbox[2], reference.bbox[4]};
    // The small addend keeps the divisor above zero on an axis where the reference is flat.
    const Vec3d size{reference.Extent(0) / g + 1e-15, reference.Extent(1) / g + 1e-15, reference.Extent(2) / g + 1e-15};
    auto bucketOf = [&](double value, int axis) {
        // Clamped because voxel corners can lie in the margin outside the reference's box; they
        // start from the nearest border bucket.
        return ClampInt(int(std::floor((value - boxMin[axis]) / size[axis])), 0, g - 1);
    };
    std::vector<std::vector<std::uint32_t>> buckets(std::size_t(g) * g * g);
    auto at = [&](int x, int y, int z) -> std::vector<std::uint32_t>& {
        return buckets[(std::size_t(x) * g + y) * g + z];
    };
    // `t` is the position of the triangle's first index, not its number. The triangle goes into
    // each bucket its box overlaps, so a search may meet it more than once, which doesn't change
    // the minimum.
    for (std::uint32_t t = 0; t + 2 < reference.triangles.size(); t += 3) {
        std::array<int, 3> lo{}, hi{};
        for (int axis = 0; axis < 3; ++axis) {
            double mn = std::numeric_limits<double>::max(), mx = -mn;
            for (int k = 0; k < 3; ++k) {
                mn = std::min(mn, reference.vertices[reference.triangles[t + k]][axis]);
                mx = std::max(mx, reference.vertices[reference.triangles[t + k]][axis]);
            }
            lo[axis] = bucketOf(mn, axis);
            hi[axis] = bucketOf(mx, axis);
        }
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    at(x, y, z).push_back(t);
    }
    const double smallest = std::min({size.x, size.y, size.z});
    for (Vec3d& p : extracted.vertices) {
        const std::array<int, 3> home{bucketOf(p.x, 0), bucketOf(p.y, 1), bucketOf(p.z, 2)};
        double bestSqr = std::numeric_limits<double>::max();
        Vec3d best = p;
        bool found = false;
        for (int r = 0; r < g; ++r) {
            // Buckets in ring r or beyond are at least (r - 1) bucket widths away. With r = 3 and
            // a smallest width of 0.5, a hit within 1.0 can't be beaten.
            if (r >= 2 && found && bestSqr <= ((r - 1) * smallest) * ((r - 1) * smallest))
                break;
            for (int x = home[0] - r; x <= home[0] + r; ++x)
                for (int y = home[1] - r; y <= home[1] + r; ++y)
                    for (int z = home[2] - r; z <= home[2] + r; ++z) {
                        if (x < 0 || y < 0 || z < 0 || x >= g || y >= g || z >= g)
                            continue;
                        // Keeps only the shell of the cube, as the inner buckets were searched in
                        // earlier rounds.
                        if (std::max({std::abs(x - home[0]), std::abs(y - home[1]), std::abs(z - home[2])}) != r)
                            continue;
                        for (std::uint32_t t : at(x, y, z)) {
                            const Vec3d q = ClosestPointOnTriangle(p, reference.vertices[reference.triangles[t]],
                                                                   reference.vertices[reference.triangles[t + 1]],
                                                                   reference.vertices[reference.triangles[t + 2]]);
                            const double d = Vec3d::SqrDistance(p, q);
                            if (d < bestSqr) {
                                bestSqr = d;
                                best = q;
                                found = true;
                            }
                        }
                    }
        }
        p = best;
    }
    // The vertices have moved, so the box is computed again and the cached hull dropped.
    extracted.ComputeBBox();
    extracted.InvalidateHull();
}

// Returns the input pointer itself when the extracted surface is too small, so the result may be
// the same object as the argument. The final progress report is then skipped.
DecompMeshPtr MeshRepair::Repair(const DecompMeshPtr& input, int resolution, const Progress& onProgress) {
    auto report = [&](const char* message, float fraction) {
        if (onProgress)
            onProgress(message, fraction);
    };
    report("Checking mesh manifoldness...", 0);
    Grid grid;
    grid.n = ClampInt(resolution, MinResolution, MaxResolution);
    // The floor keeps the cell sizes above zero even for an input without extent. A longest side
    // of 2 gives a margin of about 0.1, applied to all axes, so a flat mesh still gets a grid with
    // depth.
    const double margin = MarginShare * std::max({input->Extent(0), input->Extent(1), input->Extent(2)}) + MarginFloor;
    for (int axis = 0; axis < 3; ++axis) {
        grid.min[axis] = input->Min(axis) - margin;
        // Divided per axis, so the cells of an elongated mesh are boxes rather than cubes.
        grid.cell[axis] = (input->Max(axis) + margin - grid.min[axis]) / grid.n;
    }
    grid.cells.assign(std::size_t(grid.n) * grid.n * grid.n, EMPTY);
    report("Voxelizing mesh...", 0.1f);
    Voxelize(*input, grid);
    report("Flood-filling exterior...", 0.4f);
    FloodFillExterior(grid);
    report("Extracting surface...", 0.6f);
    auto extracted = std::make_shared<DecompMesh>(ExtractSurface(grid));
    if (extracted->vertices.size() <= 3 || extracted->triangles.size() <= 11)
        return input;
    report("Projecting vertices...", 0.8f);
    ProjectVertices(*extracted, *input);
    report("Mesh repair done.", 1);
    return extracted;
}

} // namespace Qorvex::Decomp
