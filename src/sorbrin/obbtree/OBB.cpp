/*
 * Fits an oriented box around the vertices that a node's triangles use. BuildOBB goes from the
 * area-weighted barycenter to the surface covariance, takes its eigenvectors as box axes and
 * measures the vertices in that frame. The two refits keep the orientation and recompute only the
 * extent, from vertices or from two child boxes. `bounds` is held in the rotated frame, centre
 * included, so a point of it must be turned by `orientation` to reach mesh space. Whatever changes
 * `bounds` must be followed by ComputeAxesOrder.
 */
#include "sorbrin/obbtree/OBB.h"

#include "sorbrin/decomp/DecompProfiler.h"

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <stdexcept>

namespace Qorvex::OBBTree {

using Decomp::DecompProfiler;

namespace {

/// Triangles with less area than this add nothing to the surface statistics.
constexpr double MinTriangleArea = 1e-12;

using DVec3 = glm::dvec3;

float Volume(const Bounds& box) {
    const Vec3 size = box.Size();
    return size.x * size.y * size.z;
}

float TriangleArea(Vec3 a, Vec3 b, Vec3 c) {
    return glm::length(glm::cross(b - a, c - a)) * 0.5F;
}

} // namespace

void OBB::RequireInput(std::span<const Vec3> vertices, std::span<const std::uint32_t> triangles) {
    if (vertices.empty())
        throw std::invalid_argument("Vertices array must not be null or empty.");
    if (triangles.empty())
        throw std::invalid_argument("Triangles array must not be null or empty.");
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("Triangles array holds {} indices, which is not a multiple of three.", triangles.size()));
    // The highest index stands for all of them. max_element gives an iterator that can be
    // dereferenced only because empty input was rejected above.
    const std::uint32_t highest = *std::max_element(triangles.begin(), triangles.end());
    if (highest >= vertices.size())
        throw std::invalid_argument(
            fmt::format("Triangle index {} is out of range for {} vertices.", highest, vertices.size()));
}

// Averages triangle centroids by area, so that finely divided regions do not pull the centre.
// Centroids at x = 0 with area 1 and x = 3 with area 2 give x = 2, where the plain mean is 1.5.
// Indices are not checked here; BuildOBB does that first.
Vec3 OBB::Barycenter(std::span<const Vec3> vertices) const {
    DVec3 weighted{0};
    DVec3 plain{0};
    double totalArea = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3, ++count) {
        const Vec3 a = vertices[triangles[i]];
        const Vec3 b = vertices[triangles[i + 1]];
        const Vec3 c = vertices[triangles[i + 2]];
        const DVec3 centroid = (DVec3{a} + DVec3{b} + DVec3{c}) / 3.0;
        const double area = TriangleArea(a, b, c);
        weighted += area * centroid;
        plain += centroid;
        totalArea += area;
    }
    // Triangles without area give no weights; their plain mean keeps the centre on the geometry rather than
    // at the origin, which would stretch the box out to it.
    if (totalArea < MinTriangleArea)
        return count == 0 ? Vec3{0} : Vec3{plain / double(count)};
    return Vec3{weighted / totalArea};
}

// Integrates the second moments over the triangles' surfaces instead of summing over vertices, so
// vertex density does not skew the axes. The moments are taken about `bary`, and are a covariance
// only if that is the surface's barycenter.
Matrix3d OBB::Covariance(std::span<const Vec3> vertices, std::span<const std::uint32_t> triangles, Vec3 bary) {
    const std::int64_t start = DecompProfiler::Begin();
    RequireInput(vertices, triangles);
    const DVec3 g{bary};
    Matrix3d c{};
    double totalArea = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3 fa = vertices[triangles[i]];
        const Vec3 fb = vertices[triangles[i + 1]];
        const Vec3 fc = vertices[triangles[i + 2]];
        const double area = TriangleArea(fa, fb, fc);
        if (area < MinTriangleArea)
            continue;
        totalArea += area;
        const DVec3 a = DVec3{fa} - g;
        const DVec3 b = DVec3{fb} - g;
        const DVec3 cc = DVec3{fc} - g;
        const DVec3 m = (a + b + cc) / 3.0;
        // The exact integral over a triangle is area / 12 times the bracket below. Corners at x =
        // 1, -1 and 0 have mean 0 and squares summing to 2, so xx becomes 1/6 once divided by the
        // area.
        const double weight = area / 12.0;
        for (int j = 0; j < 3; ++j)
            for (int k = j; k < 3; ++k)
                c[j][k] += weight * (9 * m[j] * m[k] + a[j] * a[k] + b[j] * b[k] + cc[j] * cc[k]);
    }
    // Only the upper half was summed; it is mirrored here as it is normalised. If every triangle
    // was skipped, the matrix stays zero.
    if (totalArea > MinTriangleArea)
        for (int j = 0; j < 3; ++j)
            for (int k = j; k < 3; ++k) {
                c[j][k] /= totalArea;
                c[k][j] = c[j][k];
            }
    DecompProfiler::End("OBB.Covariance", start);
    return c;
}

std::array<Vec3, 3> OBB::GetMainAxes(std::span<const Vec3> vertices, Vec3 barycenter) const {
    std::array<double, 3> values{};
    Matrix3d vectors{};
    SymmetricEigen3x3::Decompose(Covariance(vertices, triangles, barycenter), values, vectors);
    std::array<Vec3, 3> axes;
    // Eigenvectors are the columns of `vectors`, hence the fixed second index. BuildOBB relies on
    // them coming in ascending order of spread.
    for (int i = 0; i < 3; ++i)
        axes[i] = Vec3{float(vectors[0][i]), float(vectors[1][i]), float(vectors[2][i])};
    return axes;
}

OBB& OBB::BuildOBB(std::span<const Vec3> vertices) {
    const std::int64_t start = DecompProfiler::Begin();
    RequireInput(vertices, triangles);
    const Vec3 g = Barycenter(vertices);
    const std::array<Vec3, 3> axes = GetMainAxes(vertices, g);

    // The box frame's z runs along the largest spread, its y along the middle one.
    const Vec3 z = glm::normalize(axes[2]);
    // Cross products make the frame exactly perpendicular after the rounding to float, and
    // right-handed whatever signs the eigenvectors have; quat_cast needs a pure rotation. For the
    // same reason the transpose below serves as the inverse.
    const Vec3 x = glm::normalize(glm::cross(axes[1], z));
    const Vec3 y = glm::cross(z, x);
    const Quat rotation = glm::normalize(glm::quat_cast(glm::mat3{x, y, z}));
    const glm::mat3 inverse = glm::transpose(glm::mat3{x, y, z});

    // The barycenter lies within the triangles' convex hull, so starting from it does not enlarge
    // the box beyond rounding.
    Bounds oriented{inverse * g, inverse * g};
    Bounds aligned{vertices[triangles[0]], vertices[triangles[0]]};
    for (const std::uint32_t index : triangles) {
        const Vec3 p = vertices[index];
        oriented.Encapsulate(inverse * p);
        aligned.Encapsulate(p);
    }

    // On a tie the oriented box is kept, as when both are flat and have zero volume.
    if (Volume(aligned) < Volume(oriented)) {
        orientation = Quat{};
        bounds = aligned;
    } else {
        orientation = rotation;
        bounds = oriented;
    }
    ComputeAxesOrder();
    DecompProfiler::End("OBB.BuildOBB", start);
    return *this;
}

// Measures the vertices again in the existing frame, without a new eigen decomposition. The
// conjugate is the inverse only while `orientation` has unit length.
OBB& OBB::RefitOBB(std::span<const Vec3> vertices) {
    const std::int64_t start = DecompProfiler::Begin();
    RequireInput(vertices, triangles);
    const glm::mat3 inverse = glm::mat3_cast(glm::conjugate(orientation));
    const Vec3 first = inverse * vertices[triangles[0]];
    bounds = Bounds{first, first};
    for (const std::uint32_t index : triangles)
        bounds.Encapsulate(inverse * vertices[index]);
    ComputeAxesOrder();
    DecompProfiler::End("OBB.RefitOBB", start);
    return *this;
}

// Reads no vertices, so both children must be up to date first. The result encloses the child
// boxes rather than their triangles, and may therefore be looser than RefitOBB's.
OBB& OBB::RefitFromChildren(const OBB& childA, const OBB& childB) {
    const std::int64_t start = DecompProfiler::Begin();
    const Quat inverse = glm::conjugate(orientation);
    // Child A's lowest corner, turned out of the child's frame and into this one, is the seed; a
    // default box could drag in a point outside both children.
    const Vec3 first = inverse * (childA.orientation * (childA.bounds.Center() - childA.Extents()));
    bounds = Bounds{first, first};
    EncapsulateChildCorners(inverse, childA.orientation, childA.bounds.Center(), childA.Extents());
    EncapsulateChildCorners(inverse, childB.orientation, childB.bounds.Center(), childB.Extents());
    ComputeAxesOrder();
    DecompProfiler::End("OBB.RefitFromChildren", start);
    return *this;
}

void OBB::EncapsulateChildCorners(Quat invParent, Quat childRot, Vec3 center, Vec3 extents) {
    const Quat toParent = invParent * childRot;
    // Bits 0, 1 and 2 of the counter choose the side on x, y and z: corner 5 is (+, -, +). A box
    // is the convex hull of its corners, so these eight cover it.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0F : -1.0F, corner & 2 ? 1.0F : -1.0F, corner & 4 ? 1.0F : -1.0F};
        bounds.Encapsulate(toParent * (center + sign * extents));
    }
}

// Lists the axes from longest to shortest: extents (2, 5, 5) give {1, 2, 0}.
const std::array<int, 3>& OBB::ComputeAxesOrder() {
    const Vec3 extents = Extents();
    axesOrder = {0, 1, 2};
    // An insertion sort: stable, so ties keep the lower axis first, and free of the buffer a library sort may take.
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && extents[axesOrder[j]] > extents[axesOrder[j - 1]]; --j)
            std::swap(axesOrder[j], axesOrder[j - 1]);
    return axesOrder;
}

} // namespace Qorvex::OBBTree
