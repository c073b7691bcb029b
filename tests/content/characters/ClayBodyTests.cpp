/*
 * Checks the clay body as a closed mesh, as a surface to paint on and as a figure to pose. The
 * mesh tests walk the index list three entries at a time and read positions and texture
 * coordinates with the same index, welding vertices only where it matters which triangles are
 * neighbours. The pose tests compare vertex lists index by index, so every posed list must keep
 * the mesh's vertex order. The last test runs a built figure's animator and holds it to the same
 * table of pose shapes.
 */
#include "content/characters/BodyAnimations.h"
#include "content/characters/ClayBody.h"
#include "engine/scene/Scene.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Testing {
namespace {

using namespace Content;

/// The largest brush the painting window offers, as a radius in texture pixels.
constexpr int LargestBrush = 20;

/// Vertex ids after welding those that share a place, as the seams of the unwrap do.
std::vector<int> Welded(const std::vector<Vec3>& positions) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> welded;
    for (const Vec3& p : positions) {
        // Coordinates are rounded to a tenth of a millimetre: 0.50001 and 0.50003 both become 5000
        // and weld, while 0.5002 becomes 5002 and stays apart.
        const auto key = std::tuple{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
        // The map's size before insertion is the next free id, so ids run from 0 without gaps; for
        // a place already known the insertion does nothing and the old id comes back.
        welded.push_back(ids.try_emplace(key, int(ids.size())).first->second);
    }
    return welded;
}

TEST(ClayBody, IsAClosedOutwardFacingMeshOfTheRightSize) {
    const Mesh& mesh = *ClayBody::Mesh();
    EXPECT_THAT(mesh.TriangleCount(), testing::AllOf(testing::Ge(3000U), testing::Le(5000U)));
    const Bounds bounds = mesh.ComputeBounds();
    EXPECT_NEAR(bounds.min.y, 0, 0.01F);
    EXPECT_NEAR(bounds.max.y, ClayBody::Height, 0.02F);

    // Every edge is met once in each direction: no holes, no flipped triangles.
    const std::vector<int> id = Welded(mesh.positions);
    std::map<std::pair<int, int>, int> directed;
    float signedVolume = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::array<int, 3> corner{id[mesh.indices[t]], id[mesh.indices[t + 1]], id[mesh.indices[t + 2]]};
        const Vec3 a = mesh.positions[mesh.indices[t]];
        // Each triangle spans a tetrahedron with the origin, and the signed volumes add up to that
        // of the closed body. Triangles facing outward give a positive sum, so a mesh turned
        // inside out fails the check against 0.03 although its edges still pair up.
        signedVolume +=
            glm::dot(a, glm::cross(mesh.positions[mesh.indices[t + 1]] - a, mesh.positions[mesh.indices[t + 2]] - a)) /
            6;
        // A triangle with two welded corners has no area but would spoil the edge counts: corners
        // 5, 5, 7 would add both 5 to 7 and 7 to 5, which the neighbours already supply.
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2])
            continue;
        for (int k = 0; k < 3; ++k)
            ++directed[{corner[std::size_t(k)], corner[std::size_t((k + 1) % 3)]}];
    }
    int open = 0;
    // A missing reverse edge means a hole; a count above 1 means a neighbour is flipped or more
    // than two triangles share the edge.
    for (const auto& [edge, count] : directed)
        if (count != 1 || !directed.contains({edge.second, edge.first}))
            ++open;
    EXPECT_EQ(open, 0);
    EXPECT_GT(signedVolume, 0.03F);
}

TEST(ClayBody, ChartsKeepApartByMoreThanTheLargestBrush) {
    const std::vector<BodyChart>& charts = ClayBody::Charts();
    ASSERT_GE(charts.size(), 5U);
    // A brush of radius 20 is 2 * 20 + 1 = 41 pixels across; dividing by the texture size turns
    // that into texture coordinates.
    const float gap = float(2 * LargestBrush + 1) / ClayBody::TextureSize;
    float used = 0;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        EXPECT_GE(std::min(charts[i].min.x, charts[i].min.y), 0);
        EXPECT_LE(std::max(charts[i].max.x, charts[i].max.y), 1);
        const Vec2 size = charts[i].max - charts[i].min;
        used += size.x * size.y;
        for (std::size_t j = i + 1; j < charts.size(); ++j) {
            // Per axis this is the gap when positive and the overlap when negative: spans 0 to 0.3
            // and 0.4 to 0.6 give 0.1. A wide enough gap on one axis keeps two charts apart, hence
            // the larger of the two below.
            const Vec2 apart = glm::max(charts[j].min - charts[i].max, charts[i].min - charts[j].max);
            EXPECT_GE(std::max(apart.x, apart.y), gap) << charts[i].part << " and " << charts[j].part;
        }
    }
    // Most of the texture is body, so the brush covers it quickly.
    EXPECT_GT(used, 0.5F);

    // Every vertex lies in its part's chart, and every triangle keeps to one chart.
    const Mesh& mesh = *ClayBody::Mesh();
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const BodyChart* chart = ClayBody::ChartAt(mesh.uvs[mesh.indices[t]]);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(ClayBody::ChartAt(mesh.uvs[mesh.indices[t + 1]]), chart);
        EXPECT_EQ(ClayBody::ChartAt(mesh.uvs[mesh.indices[t + 2]]), chart);
    }
}

TEST(ClayBody, TexelsCoverTheSurfaceEvenly) {
    // Texture area over surface area, part by part: no part is starved of pixels.
    const Mesh& mesh = *ClayBody::Mesh();
    std::map<std::string_view, std::pair<float, float>> byPart;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto [i, j, k] = std::tuple{mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const float surface =
            glm::length(glm::cross(mesh.positions[j] - mesh.positions[i], mesh.positions[k] - mesh.positions[i])) / 2;
        const Vec2 du = mesh.uvs[j] - mesh.uvs[i];
        const Vec2 dv = mesh.uvs[k] - mesh.uvs[i];
        // Bound by reference, so the sums build up in the map, starting from zero for a new part.
        // Summing before dividing weights triangles by their size, and slivers barely matter.
        auto& [texels, area] = byPart[ClayBody::ChartAt(mesh.uvs[i])->part];
        texels += std::abs(du.x * dv.y - du.y * dv.x) / 2;
        area += surface;
    }
    std::vector<float> densities;
    densities.reserve(byPart.size());
    for (const auto& [part, sums] : byPart)
        densities.push_back(sums.first / sums.second);
    const auto [low, high] = std::minmax_element(densities.begin(), densities.end());
    // The ratio compares the densest part with the sparsest, so units and texture size cancel out.
    EXPECT_LT(*high / *low, 2.5F);
}

TEST(ClayBody, SkinWeightsAreWholeAndEveryPoseBendsWithoutTearing) {
    const Mesh& mesh = *ClayBody::Mesh();
    for (const BoneWeights& weights : mesh.boneWeights) {
        // Weights that summed to less than 1 would pull a blended vertex toward the origin.
        EXPECT_NEAR(weights.weights[0] + weights.weights[1] + weights.weights[2] + weights.weights[3], 1, 1e-5F);
        EXPECT_LT(weights.bones[0], ClayBody::Skeleton().size());
    }
    const std::vector<Vec3> rest = ClayBody::PosedPositions(ClayBody::RestPose());
    // The rest pose must give back the mesh itself, otherwise the stretch measured below would mix
    // in an error of the skinning.
    for (std::size_t v = 0; v < rest.size(); ++v)
        ASSERT_NEAR(glm::distance(rest[v], mesh.positions[v]), 0, 1e-4F);
    for (const PoseShape& shape : PoseShapes()) {
        SCOPED_TRACE(shape.pose);
        const std::vector<Vec3> posed = ClayBody::PosedPositions(PoseOf(shape.pose));
        float worst = 0;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = mesh.indices[t + std::size_t(k)];
                const std::uint32_t b = mesh.indices[t + std::size_t((k + 1) % 3)];
                const float before = glm::distance(rest[a], rest[b]);
                // Edges of a millimetre or less are left out, since a tiny divisor inflates the
                // ratio: 0.1 mm growing to 1 mm would count as tenfold.
                if (before > 1e-3F)
                    worst = std::max(worst, glm::distance(posed[a], posed[b]) / before);
            }
        EXPECT_LT(worst, 3.0F);
    }
}

TEST(BodyAnimations, PosesDifferAndTheirCapsulesFitTheBody) {
    const std::vector<PoseShape>& shapes = PoseShapes();
    ASSERT_EQ(shapes.size(), PoseNames.size() + 1);
    EXPECT_EQ(shapes.front().pose, "HidePose_Box");
    std::set<std::string_view> labels;
    int withBodyAtShotHeight = 0;
    std::vector<std::vector<Vec3>> all;
    for (const PoseShape& shape : shapes) {
        SCOPED_TRACE(shape.pose);
        labels.insert(shape.label);
        const Capsule& capsule = shape.capsule;
        // The capsule's lowest point: a centre at 0.5 with height 1 gives 0, and up to 1 cm below
        // the floor is tolerated.
        EXPECT_GE(capsule.center.y - capsule.height / 2, -0.01F);
        EXPECT_GE(capsule.radius, 0.15F);
        const std::vector<Vec3> posed = ClayBody::PosedPositions(PoseOf(shape.pose));
        // The capsule covers the body's height, and its footprint the body's middle.
        Bounds box;
        for (const Vec3& p : posed)
            box.Encapsulate(p);
        EXPECT_NEAR(capsule.center.y + capsule.height / 2, box.max.y, 0.02F);
        EXPECT_GE(box.min.y, -0.02F) << "the pose sinks into the floor";
        const auto atShotHeight =
            std::count_if(posed.begin(), posed.end(), [](Vec3 p) { return p.y > 0.6F && p.y < 1.4F; });
        // A pose counts once it has more than 100 vertices between 0.6 m and 1.4 m; at least three
        // poses must, so not all of them duck below that band.
        withBodyAtShotHeight += atShotHeight > 100 ? 1 : 0;
        all.push_back(posed);
    }
    // The set drops repeats, so equal sizes mean that no two poses share a label.
    EXPECT_EQ(labels.size(), shapes.size());
    EXPECT_GE(withBodyAtShotHeight, 3);
    // Clearly different: any two poses move a good part of the body far apart.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            float sum = 0;
            for (std::size_t v = 0; v < all[i].size(); ++v)
                sum += glm::distance(all[i][v], all[j][v]);
            // The mean runs over the whole body: half of it moving 0.4 m gives 0.2 and passes, a
            // tenth of it moving 1 m gives 0.1 and fails.
            EXPECT_GT(sum / float(all[i].size()), 0.15F) << shapes[i].pose << " and " << shapes[j].pose;
        }
}

TEST(BodyAnimations, TheFigureKnowsEveryStateAndStartsIdle) {
    TestApp app;
    SceneObject& root = SceneObject::CreateInactive("Figure");
    const ClayBody::Figure figure =
        ClayBody::Build(root, MakeMaterial({.shader = Shader::Clay, .color = Color::Hex(0xF5F2EA)}));
    root.SetActive(true);
    app.Step();
    EXPECT_EQ(figure.animator->CurrentState(), HashName("Idle"));
    for (const char* state : {"Idle", "Walking", "Run", "HidePose_Box"})
        EXPECT_TRUE(figure.animator->HasState(HashName(state))) << state;
    for (std::string_view pose : PoseNames)
        EXPECT_TRUE(figure.animator->HasState(HashName(pose))) << pose;
    for (HumanBone bone : {HumanBone::Hips, HumanBone::Head, HumanBone::RightHand, HumanBone::LeftFoot})
        EXPECT_NE(figure.animator->Bone(bone), nullptr);

    // The animator and the figure's own posing agree: the box pose brings the head down to about its capsule.
    figure.animator->CrossFade(HashName("HidePose_Box"), 0.1F);
    // Waiting 0.3 s outlasts the 0.1 s cross-fade, so the bounds are read from the box pose and
    // not from a blend with idle.
    app.Advance(0.3F);
    const float top = figure.renderer->WorldBounds().max.y;
    EXPECT_NEAR(top, PoseShapes().front().capsule.height, 0.05F);
    EXPECT_TRUE(app.TakeLog(Log::Level::Warning).empty());
}

} // namespace
} // namespace Testing
