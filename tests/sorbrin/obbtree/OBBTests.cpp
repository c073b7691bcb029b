/*
 * Tests the fitting of oriented boxes to triangles and the symmetric eigenvalue solver that goes
 * with it. Test meshes go through Fitted, and the results are then checked by containment, axis
 * directions and half extents. A box keeps its bounds in its own rotated frame, so the checks
 * convert between that frame and vertex space through the orientation. The profiler is shared
 * static state, which is why the tests using it reset it and switch it off again.
 */
#include "TestMeshes.h"
#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/decomp/DecompProfiler.h"
#include "sorbrin/obbtree/OBB.h"
#include "support/engine/Matchers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Qorvex::OBBTree {
namespace {

using testing::HasSubstr;
using Testing::TestMesh;

constexpr float Tolerance = 1e-4F;

// The triangle indices must be set before BuildOBB, which takes just the vertices as its argument
// and fits those the indices name.
OBB Fitted(const TestMesh& mesh) {
    OBB box;
    box.triangles = mesh.triangles;
    box.BuildOBB(mesh.vertices);
    return box;
}

/// Whether `point`, in vertex space, lies in the box, give or take `tolerance`.
bool Holds(const OBB& box, Vec3 point, float tolerance = Tolerance) {
    // The orientation turns box space into vertex space, and for a unit quaternion the conjugate
    // is its inverse. In the box's frame, containment is a plain comparison per axis.
    const Vec3 local = glm::conjugate(box.orientation) * point;
    return glm::all(glm::greaterThanEqual(local, box.bounds.min - tolerance)) &&
           glm::all(glm::lessThanEqual(local, box.bounds.max + tolerance));
}

float Largest(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

float Volume(const OBB& box) {
    const Vec3 size = box.bounds.Size();
    return size.x * size.y * size.z;
}

TEST(OBB, SingleFlatTriangleLiesInItsBoxsPlane) {
    const TestMesh triangle{"triangle", {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 1, 2}};
    const OBB box = Fitted(triangle);
    // Local z is taken as the axis of largest spread, in line with the solver's ascending order of
    // eigenvalues.
    const Vec3 longest = box.orientation * Vec3{0, 0, 1};
    EXPECT_NEAR(longest.z, 0, Tolerance) << "the axis of largest spread lies in the plane";
    // axesOrder runs from longest to shortest, so entry 2 is the flat axis. Which local axis that
    // is can vary, hence the lookup.
    EXPECT_NEAR(box.Extents()[box.axesOrder[2]], 0, Tolerance);
    Vec3 flatAxis{0};
    flatAxis[box.axesOrder[2]] = 1;
    const Vec3 thin = box.orientation * flatAxis;
    EXPECT_NEAR(std::abs(thin.z), 1, Tolerance) << "the flat axis is the triangle's normal";
    for (const Vec3& corner : triangle.vertices)
        EXPECT_TRUE(Holds(box, corner));
}

// A cube spreads equally in every direction, so spread alone does not determine the axes; the test
// requires the vertex-space ones. Extents are half sizes, so a unit cube gives 0.5.
TEST(OBB, UnitCubeGetsTheVertexSpaceAxes) {
    const OBB box = Fitted(Testing::BoxMesh());
    EXPECT_THAT(box.Extents(), Testing::IsNear(Vec3{0.5F}, Tolerance));
    const glm::mat3 axes = glm::mat3_cast(box.orientation);
    // The columns have unit length, so a largest component of 1 leaves nothing for the other two.
    // Sign and order of the axes are left free.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Largest(glm::abs(axes[i])), 1, Tolerance) << "axis " << i << " is a vertex-space axis";
    EXPECT_THAT(box.Center(), Testing::IsNear(Vec3{0}, Tolerance));
}

TEST(OBB, LongDiagonalStripGetsAnOrientedBoxFarSmallerThanTheAlignedOne) {
    const TestMesh strip = Testing::StripMesh(Vec3{10, 10, 0}, 20, 0.1F);
    const OBB box = Fitted(strip);
    const int longest = box.axesOrder[0];
    Vec3 axis{0};
    axis[longest] = 1;
    const Vec3 along = box.orientation * axis;
    EXPECT_NEAR(std::abs(glm::dot(along, glm::normalize(Vec3{1, 1, 0}))), 1, Tolerance);
    // The strip runs along (10, 10, 0), whose length is about 14.14, so the half extent is about
    // 7.07.
    EXPECT_NEAR(box.Extents()[longest], 10 * std::sqrt(2.0F) / 2, 1e-3F);

    OBB aligned;
    aligned.bounds = Bounds{};
    for (const Vec3& v : strip.vertices)
        aligned.bounds.Encapsulate(v);
    const Vec3 alignedSize = aligned.bounds.Size();
    // The two longest sides are compared as an area because a volume says little about a strip
    // with hardly any thickness.
    const float area = box.bounds.Size()[box.axesOrder[0]] * box.bounds.Size()[box.axesOrder[1]];
    EXPECT_LT(area, alignedSize.x * alignedSize.y / 50) << "the box hugs the strip's surface";
    EXPECT_LE(Volume(box), alignedSize.x * alignedSize.y * alignedSize.z);
}

TEST(OBB, EveryFittedBoxHoldsItsTriangles) {
    for (const TestMesh& mesh : Testing::PropertyMeshes()) {
        const OBB box = Fitted(mesh);
        // Float rounding grows with the size of the coordinates, so the tolerance does too: a
        // first vertex with a largest coordinate of 100 allows about 0.001.
        const float tolerance = 1e-5F * (1 + Largest(glm::abs(mesh.vertices[0])));
        for (const std::uint32_t index : mesh.triangles)
            ASSERT_TRUE(Holds(box, mesh.vertices[index], tolerance)) << mesh.name << " vertex " << index;
        EXPECT_TRUE(std::isfinite(Volume(box))) << mesh.name;
    }
}

// Without area there is nothing to weight the triangles by, yet the box must still land on the
// vertices.
TEST(OBB, TrianglesWithoutAreaKeepTheirBoxOnThem) {
    const TestMesh line = Testing::DegenerateMesh({50, 20, -30}, 4);
    const OBB box = Fitted(line);
    // Even with a slack of 1 the origin must lie outside, so a box stretched from the origin to
    // the line would fail.
    EXPECT_FALSE(Holds(box, Vec3{0}, 1)) << "the box does not reach back to the origin";
    for (const Vec3& v : line.vertices)
        EXPECT_TRUE(Holds(box, v, 1e-3F));
}

TEST(OBB, AxesOrderRunsFromLongestToShortestLowerAxisFirstOnTies) {
    struct Case {
        Vec3 extents;
        std::array<int, 3> order;
    };
    // In the case {1, 2, 2}, y and z tie for longest and y comes first, giving 1, 2, 0. With all
    // sides equal the order is 0, 1, 2.
    for (const Case& c : {Case{{2, 2, 1}, {0, 1, 2}}, Case{{1, 3, 2}, {1, 2, 0}}, Case{{1, 1, 1}, {0, 1, 2}},
                          Case{{1, 2, 2}, {1, 2, 0}}, Case{{1, 1, 2}, {2, 0, 1}}}) {
        OBB box;
        box.bounds = Bounds{-c.extents, c.extents};
        EXPECT_EQ(box.ComputeAxesOrder(), c.order) << c.extents.x << " " << c.extents.y << " " << c.extents.z;
    }
}

TEST(OBB, RefitFollowsMovedVerticesAndKeepsTheOrientation) {
    TestMesh mesh = Testing::StripMesh(Vec3{4, 1, 0}, 8, 0.3F);
    OBB box = Fitted(mesh);
    const Quat orientation = box.orientation;
    // Scales, shears and shifts the mesh; the right side reads the old x, so (1, 0, 0) becomes
    // (1.5, 0.2, 3).
    for (Vec3& v : mesh.vertices)
        v = v * 1.5F + Vec3{0, 0.2F * v.x, 3};
    box.RefitOBB(mesh.vertices);
    // Exact equality holds because refitting recomputes the bounds within the existing axes.
    EXPECT_EQ(box.orientation, orientation);
    for (const Vec3& v : mesh.vertices)
        EXPECT_TRUE(Holds(box, v));
    // The order is compared with that of a fresh fit, since the longest axis has to match the
    // moved vertices.
    EXPECT_EQ(box.axesOrder[0], Fitted(mesh).axesOrder[0]);
}

TEST(OBB, RefitParentHoldsBothChildrensCorners) {
    const OBB a = Fitted(Testing::BoxMesh({1, 2, 0.5F}).Placed({3, 0, 0}, glm::angleAxis(0.4F, Vec3{0, 1, 0})));
    const OBB b = Fitted(Testing::SphereMesh(0.5F, 6, 8).Placed({-2, 1, 1}));
    OBB parent = Fitted(Testing::BoxMesh({6, 3, 3}).Placed({0, 0.5F, 0.5F}, glm::angleAxis(1.0F, Vec3{1, 0, 1})));
    parent.RefitFromChildren(a, b);
    for (const OBB* child : {&a, &b})
        for (int corner = 0; corner < 8; ++corner) {
            // Three bits of the counter pick the signs, so corner 5 is (1, -1, 1).
            const Vec3 sign{corner & 1 ? 1.0F : -1.0F, corner & 2 ? 1.0F : -1.0F, corner & 4 ? 1.0F : -1.0F};
            // The corner is formed in the child's own frame and then rotated into vertex space,
            // the space in which Holds expects its point.
            const Vec3 point = child->orientation * (child->bounds.Center() + sign * child->Extents());
            EXPECT_TRUE(Holds(parent, point)) << "corner " << corner;
        }
}

TEST(OBB, EmptyOrBrokenInputIsRefusedAndLeavesTheBoxAlone) {
    const TestMesh box = Testing::BoxMesh();
    struct Case {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> triangles;
        const char* message;
    };
    // With both arrays empty the vertex message wins, which fixes the order of the checks. The box
    // mesh has 8 vertices, so 7 is the last valid index and 8 is the first one refused.
    const std::vector<Case> cases{
        {{}, box.triangles, "Vertices array must not be null or empty."},
        {{}, {}, "Vertices array must not be null or empty."},
        {box.vertices, {}, "Triangles array must not be null or empty."},
        {box.vertices, {0, 1, 2, 3}, "not a multiple of three"},
        {box.vertices, {0, 1, 8}, "Triangle index 8 is out of range for 8 vertices."},
    };
    for (const Case& c : cases) {
        // Each case starts from a box that is already fitted, so that there are earlier bounds and
        // an orientation a failed call could damage.
        OBB fitted = Fitted(box);
        const OBB before = fitted;
        fitted.triangles = c.triangles;
        try {
            fitted.BuildOBB(c.vertices);
            // Reached when nothing was thrown; it records the failure and lets the remaining
            // checks run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        EXPECT_THROW(fitted.RefitOBB(c.vertices), std::invalid_argument);
        EXPECT_EQ(fitted.bounds.min, before.bounds.min);
        EXPECT_EQ(fitted.orientation, before.orientation);
    }
}

TEST(OBB, FittingIsTimedWhileTheProfilerIsOn) {
    // Resetting first keeps sections recorded by earlier tests from satisfying the checks below.
    // The report can still be read once the profiler is off.
    Decomp::DecompProfiler::Reset();
    Decomp::DecompProfiler::SetEnabled(true);
    Fitted(Testing::BoxMesh());
    Decomp::DecompProfiler::SetEnabled(false);
    const std::string report = Decomp::DecompProfiler::GetReport();
    for (const char* section : {"OBB.BuildOBB", "OBB.Covariance", "OBB.EigenDecompose"})
        EXPECT_THAT(report, HasSubstr(section));
}

Matrix3d Multiply(const Matrix3d& a, const Matrix3d& b) {
    // The braces zero the matrix, which the += below relies on.
    Matrix3d product{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                product[i][j] += a[i][k] * b[k][j];
    return product;
}

TEST(SymmetricEigen3x3, DecomposesASymmetricMatrix) {
    const Matrix3d matrix{{{4, 1, -2}, {1, 2, 0.5}, {-2, 0.5, 3}}};
    std::array<double, 3> values{};
    Matrix3d vectors{};
    // Column i of `vectors` belongs to values[i], and the values come in ascending order.
    SymmetricEigen3x3::Decompose(matrix, values, vectors);
    EXPECT_LE(values[0], values[1]);
    EXPECT_LE(values[1], values[2]);
    // The eigenvalues sum to the trace, here 4 + 2 + 3 = 9.
    EXPECT_NEAR(values[0] + values[1] + values[2], 9, 1e-9) << "the trace is kept";
    // Multiplying the matrix by an eigenvector must only scale it, so column i of the product
    // equals values[i] times column i of `vectors`.
    const Matrix3d av = Multiply(matrix, vectors);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(av[row][column], values[column] * vectors[row][column], 1e-9);
    // The columns must be orthonormal: a dot product of 1 with themselves and 0 with one another.
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double dot = 0;
            for (int row = 0; row < 3; ++row)
                dot += vectors[row][a] * vectors[row][b];
            EXPECT_NEAR(dot, a == b ? 1 : 0, 1e-9);
        }
}

TEST(SymmetricEigen3x3, ReadsOnlyTheUpperTriangle) {
    std::array<double, 3> full{};
    std::array<double, 3> upper{};
    Matrix3d vectors{};
    // The block {{2, 1}, {1, 2}} has the eigenvalues 1 and 3, and the separate 5 completes the
    // set. The second call puts unrelated numbers below the diagonal, which must not change the
    // result.
    SymmetricEigen3x3::Decompose({{{2, 1, 0}, {1, 2, 0}, {0, 0, 5}}}, full, vectors);
    SymmetricEigen3x3::Decompose({{{2, 1, 0}, {-7, 2, 0}, {99, 3e9, 5}}}, upper, vectors);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(full[i], upper[i], 1e-12);
    EXPECT_NEAR(full[0], 1, 1e-12);
}

TEST(SymmetricEigen3x3, DiagonalMatrixIsOnlySorted) {
    std::array<double, 3> values{};
    Matrix3d vectors{};
    SymmetricEigen3x3::Decompose({{{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}}, values, vectors);
    EXPECT_EQ(values, (std::array<double, 3>{1, 2, 3}));
    // The values 1, 2, 3 came from y, z and x, so the columns are those unit axes in that order.
    EXPECT_EQ(vectors, (Matrix3d{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}));

    SymmetricEigen3x3::Decompose({{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}}, values, vectors);
    EXPECT_EQ(vectors, (Matrix3d{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}})) << "equal values keep their order";
}

// Comparisons with NaN are false, so a convergence test never succeeds and the call has to end in
// an exception. The timed section must be recorded even when it is left that way.
TEST(SymmetricEigen3x3, NotANumberNeverConvergesAndIsStillTimed) {
    Decomp::DecompProfiler::Reset();
    Decomp::DecompProfiler::SetEnabled(true);
    std::array<double, 3> values{};
    Matrix3d vectors{};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(SymmetricEigen3x3::Decompose({{{1, nan, 0}, {nan, 1, 0}, {0, 0, 1}}}, values, vectors),
                 CovarianceNotConvergentException);
    Decomp::DecompProfiler::SetEnabled(false);
    EXPECT_THAT(Decomp::DecompProfiler::GetReport(), HasSubstr("OBB.EigenDecompose"));
}

} // namespace
} // namespace Qorvex::OBBTree
