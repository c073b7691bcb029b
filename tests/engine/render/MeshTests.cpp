/*
 * Checks the built-in shapes and the mesh calculations on plain data, with no app or display. One
 * parameterised test holds every shape to the same rules of size, winding, normals and texture
 * coordinates; the rest cover the quad's direction, recalculated normals and empty bounds.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

struct PrimitiveCase {
    const char* name;
    // A function rather than a mesh, so the shape is asked for when its test runs and not while
    // the cases are being registered.
    const MeshPtr& (*make)();
    Vec3 size;
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces away from the centre, its vertex normals agree with it, and the texture covers 0..1.
TEST_P(PrimitiveTest, FacesOutwardWithMatchingNormalsAndTextureCoordinates) {
    const Mesh& mesh = *GetParam().make();
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_GT(mesh.TriangleCount(), 0U);
    const Bounds bounds = mesh.ComputeBounds();
    EXPECT_NEAR(glm::distance(bounds.Size(), GetParam().size), 0, 1e-4F);
    EXPECT_NEAR(glm::length(bounds.Center()), 0, 1e-4F);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        // The order of the corners gives the direction: counter-clockwise as seen from the side it
        // faces.
        const Vec3 facing = glm::normalize(glm::cross(b - a, c - a));
        const Vec3 centroid = (a + b + c) / 3.F;
        if (GetParam().size.z > 0) { // a flat quad has no inside
            // Holds because the solid shapes are convex and centred on the origin, so outward
            // means away from it.
            EXPECT_GT(glm::dot(facing, centroid), 0) << "triangle " << i / 3;
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(facing, mesh.normals[mesh.indices[i + k]]), 0.5F) << "triangle " << i / 3;
    }
    // Each starts at the opposite end of the range, so 0 and 1 must really occur among the
    // coordinates, and anything beyond them shows as well.
    Vec2 low{1};
    Vec2 high{0};
    for (const Vec2& uv : mesh.uvs) {
        low = glm::min(low, uv);
        high = glm::max(high, uv);
    }
    EXPECT_EQ(low, Vec2(0));
    EXPECT_EQ(high, Vec2(1));
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest,
                         testing::Values(PrimitiveCase{"Cube", &Primitives::Cube, Vec3{1}},
                                         PrimitiveCase{"Sphere", &Primitives::Sphere, Vec3{1}},
                                         PrimitiveCase{"Cylinder", &Primitives::Cylinder, Vec3{1, 2, 1}},
                                         PrimitiveCase{"Quad", &Primitives::Quad, Vec3{1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveTest, QuadFacesForward) {
    const Mesh& quad = *Primitives::Quad();
    const Vec3 facing = glm::cross(quad.positions[quad.indices[1]] - quad.positions[quad.indices[0]],
                                   quad.positions[quad.indices[2]] - quad.positions[quad.indices[0]]);
    EXPECT_GT(glm::normalize(facing).z, 0.99F);
}

TEST(MeshTest, RecalculatedNormalsAreAreaWeightedAndSurviveBadTriangles) {
    Mesh mesh;
    // Two triangles share vertex 0: a large one facing +Y and a small one facing +X.
    mesh.positions = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {0, 1, 0}, {0, 0, 1}, {7, 7, 7}};
    // The cross products at vertex 0 are (0, 16, 0) and (1, 0, 0). Weighted by area they sum to
    // (1, 16, 0), about (0.06, 1, 0) at unit length; equal weights would give 0.71 each and fail.
    // The third triangle has no area, and the last names vertex 99 of only six, so it must not be
    // looked up.
    mesh.indices = {0, 1, 2, 0, 3, 4, 5, 5, 5, 0, 1, 99};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_GT(mesh.normals[0].y, 0.9F);
    EXPECT_GT(mesh.normals[0].x, 0.01F);
    EXPECT_NEAR(glm::length(mesh.normals[0]), 1, 1e-5F);
    // A vertex used only by a degenerate triangle still gets a unit normal rather than not-a-number.
    EXPECT_NEAR(glm::length(mesh.normals[5]), 1, 1e-5F);
}

TEST(MeshTest, EmptyMeshHasEmptyBounds) {
    EXPECT_TRUE(Mesh{}.ComputeBounds().IsEmpty());
}

} // namespace
