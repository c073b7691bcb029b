/*
 * Runs the whole decomposition, from an engine mesh or a DecompMesh to the list of hulls. Exact
 * counts and volumes are checked on block shapes, while knots and rings are held to closed, convex
 * hulls that cover the mesh. Other tests feed in broken meshes and extreme parameters, or repeat a
 * run with the same seed or another thread count. Compute takes and returns the double precision
 * meshes, and Run takes and returns engine meshes. The progress callback and the cancel flag are
 * static and so shared by the tests, which is why the fixture resets both.
 */
#include "DecompShapes.h"
#include "engine/core/Parallel.h"
#include "sorbrin/decomp/ConvexHull3D.h"
#include "sorbrin/decomp/DecompEngine.h"
#include "sorbrin/decomp/DecompProfiler.h"
#include "sorbrin/decomp/DecompWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Qorvex::Decomp {
namespace {

using ::testing::HasSubstr;

// The coordinates are rounded to float here, so volumes measured after a trip through the engine
// mesh need a wider tolerance than those from Compute.
Engine::Mesh ToEngine(const DecompMesh& mesh) {
    Engine::Mesh out;
    out.name = "prop";
    for (const Vec3d& v : mesh.vertices)
        out.positions.push_back({float(v.x), float(v.y), float(v.z)});
    out.indices = mesh.triangles;
    return out;
}

DecompMesh FromEngine(const Engine::Mesh& mesh) {
    std::vector<Vec3d> vertices;
    for (const Engine::Vec3& p : mesh.positions)
        vertices.push_back({p.x, p.y, p.z});
    return DecompMesh(std::move(vertices), mesh.indices);
}

// Overlapping hulls are counted twice, so the sum matches the volume of the shape only if the
// hulls neither overlap nor reach outside it.
double TotalVolume(const std::vector<DecompMeshPtr>& hulls) {
    double volume = 0;
    for (const DecompMeshPtr& hull : hulls)
        volume += hull->ComputeVolume();
    return volume;
}

// A point is inside if it is not beyond the plane of any triangle by more than the tolerance, a
// distance in mesh units. This holds only for a convex hull wound outward; a hull without
// triangles would accept every point.
bool Inside(const DecompMesh& hull, const Vec3d& p, double tolerance) {
    for (std::size_t t = 0; t < hull.triangles.size(); t += 3) {
        const Vec3d& p0 = hull.vertices[hull.triangles[t]];
        const Vec3d n =
            Vec3d::Cross(hull.vertices[hull.triangles[t + 1]] - p0, hull.vertices[hull.triangles[t + 2]] - p0)
                .Normalized();
        if (Vec3d::Dot(n, p - p0) > tolerance)
            return false;
    }
    return true;
}

class DecompEngineTest : public ::testing::Test {
protected:
    // The callbacks in these tests capture local variables by reference, so one left installed
    // would write to dead variables in the next run. A cancel flag left set would end that run.
    void TearDown() override {
        DecompEngine::OnProgress = nullptr;
        DecompEngine::Cancelled = false;
    }
};

TEST_F(DecompEngineTest, CubeGivesOneNamedHull) {
    const std::vector<Engine::MeshPtr> hulls = DecompEngine::Run(ToEngine(DecompShapes::Box({1, 2, 3}, {3, 3, 4})), {});
    ASSERT_EQ(hulls.size(), 1u);
    EXPECT_EQ(hulls[0]->name, "Decomp_Hull_0");
    EXPECT_EQ(hulls[0]->positions.size(), 8u);
    EXPECT_EQ(hulls[0]->normals.size(), 8u);
    // The box measures 2 by 1 by 1.
    EXPECT_NEAR(FromEngine(*hulls[0]).ComputeVolume(), 2, 1e-5);
    // An empty mesh is not an error; it gives an empty list.
    EXPECT_TRUE(DecompEngine::Run(Engine::Mesh{}, {}).empty());
}

TEST_F(DecompEngineTest, UGivesThreeHullsAndNoExtraVolume) {
    const DecompMesh u = DecompShapes::Cells({{"###", "#.#", "#.#"}, {"###", "#.#", "#.#"}});
    const std::vector<DecompMeshPtr> hulls = DecompEngine::Compute(u, {});
    EXPECT_EQ(hulls.size(), 3u);
    // The U has 7 cells in each of 2 layers, so a volume of 14, and the hulls may differ from it
    // by 0.07 in total. A hull that bridged the gap would add far more.
    EXPECT_NEAR(TotalVolume(hulls), u.ComputeVolume(), u.ComputeVolume() * 0.005);
}

// Reversed winding is turned back before the first pass; split vertices are welded.
TEST_F(DecompEngineTest, WindingAndSplitVerticesDoNotChangeTheHulls) {
    const DecompMesh l = DecompShapes::Cells({{"###", "#..", "#.."}, {"###", "#..", "#.."}});
    DecompParameters off;
    // With repair off, winding and split vertices have to be handled by the decomposition itself
    // and cannot be hidden by a rebuilt surface.
    off.preprocessMode = DecompPreprocessMode::Off;
    const std::vector<DecompMeshPtr> plain = DecompEngine::Compute(l, off);
    for (const DecompMesh& variant : {DecompShapes::Reversed(l), DecompShapes::Split(l)}) {
        const std::vector<DecompMeshPtr> hulls = DecompEngine::Compute(variant, off);
        ASSERT_EQ(hulls.size(), plain.size());
        // Hulls are matched by index, so their order has to agree as well.
        for (std::size_t h = 0; h < hulls.size(); ++h)
            EXPECT_NEAR(hulls[h]->ComputeVolume(), plain[h]->ComputeVolume(), 1e-9);
    }
}

// The shapes a game holds, welded and split, moved and turned: every hull is closed and convex, and together they
// cover every vertex of the mesh.
TEST_F(DecompEngineTest, HullsAreClosedConvexAndCoverTheMesh) {
    const std::vector<DecompMesh> shapes{
        DecompShapes::Box({0, 0, 0}, {2, 1, 1}),
        DecompShapes::Cells({{"##", "#."}, {"##", "#."}}),
        DecompShapes::Cells({{"###", "#.#", "#.#"}}),
        DecompShapes::Cells({{"###", "#.#", "###"}, {"###", "#.#", "###"}, {"###", "#.#", "###"}}),
        DecompShapes::Cells({{"###", "###", "###"}, {"###", "#.#", "###"}, {"###", "#.#", "###"}}),
        DecompShapes::Torus(24, 12),
        DecompShapes::Knot(64, 8),
    };
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        // Variant 0 is the shape as built, 1 has its vertices split, and 2 is turned and moved so
        // that its faces no longer line up with the axes.
        for (int variant = 0; variant < 3; ++variant) {
            DecompMesh mesh = variant == 1 ? DecompShapes::Split(shapes[s]) : shapes[s];
            if (variant == 2)
                mesh = DecompShapes::Transformed(mesh, {20, 35, 50}, {10, -4, 7});
            const std::vector<DecompMeshPtr> hulls = DecompEngine::Compute(mesh, {});
            ASSERT_FALSE(hulls.empty());
            // Tolerances are multiplied by the longest side, so they mean the same for small and
            // large shapes.
            const double scale = std::max({mesh.Extent(0), mesh.Extent(1), mesh.Extent(2)});
            for (const DecompMeshPtr& hull : hulls)
                ASSERT_TRUE(ConvexHull3D::IsClosedConvex(*hull, 1e-8 * scale))
                    << "shape " << s << " variant " << variant;
            for (const Vec3d& v : mesh.vertices) {
                // One hull must hold the vertex by itself; being near several is not enough.
                const bool covered = std::any_of(hulls.begin(), hulls.end(), [&](const DecompMeshPtr& hull) {
                    return Inside(*hull, v, 1e-6 * scale);
                });
                ASSERT_TRUE(covered) << "shape " << s << " variant " << variant << " vertex " << v.ToString();
            }
        }
    }
}

TEST_F(DecompEngineTest, BadInputIsRefusedWithTheReason) {
    Engine::Mesh mesh = ToEngine(DecompShapes::Box({0, 0, 0}, {1, 1, 1}));
    Engine::Mesh outOfRange = mesh;
    // The box has vertices 0 to 7, so 8 is the first index out of range.
    outOfRange.indices[4] = 8;
    Engine::Mesh ragged = mesh;
    // One index less than 36 leaves 35, an incomplete last triangle.
    ragged.indices.pop_back();
    Engine::Mesh notFinite = mesh;
    notFinite.positions[3].y = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const Engine::Mesh*, const char*> cases[] = {
        {&outOfRange, "triangle index 8 at position 4, but only 8 vertices"},
        {&ragged, "35 triangle indices, which is not a multiple of three"},
        {&notFinite, "vertex 3 with a coordinate that is not finite"},
    };
    for (const auto& [bad, reason] : cases) {
        try {
            // Only std::invalid_argument is caught, so an exception of an unrelated type fails the
            // test as well as a run that is accepted.
            DecompEngine::Run(*bad, {});
            ADD_FAILURE() << reason;
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
}

TEST_F(DecompEngineTest, AnyParameterValueFinishes) {
    const Engine::Mesh l = ToEngine(DecompShapes::Cells({{"##", "#."}}));
    // NaN needs its own case because every ordered comparison with it is false, so it can pass
    // through a range check that stops the other values.
    for (float threshold : {0.0f, -1.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        DecompParameters p;
        p.threshold = threshold;
        EXPECT_FALSE(DecompEngine::Run(l, p).empty()) << threshold;
    }
    for (int value : {0, -7, 1 << 30}) {
        DecompParameters p;
        p.maxConvexHull = value;
        p.preprocessResolution = value;
        p.sampleResolution = value;
        p.mctsNodes = value;
        // The iteration count gets 0 in the round with the huge value; the other settings take the
        // value as it is.
        p.mctsIteration = value == (1 << 30) ? 0 : value;
        p.mctsMaxDepth = value;
        p.preprocessMode = DecompPreprocessMode::On;
        // The conversion wraps: -7 becomes the seed 4294967289.
        p.seed = std::uint32_t(value);
        EXPECT_FALSE(DecompEngine::Run(l, p).empty()) << value;
    }
}

TEST_F(DecompEngineTest, SeedGivesTheSameHulls) {
    const DecompMesh u = DecompShapes::Cells({{"###", "#.#", "#.#"}});
    DecompParameters p;
    p.seed = 5;
    const std::vector<DecompMeshPtr> a = DecompEngine::Compute(u, p);
    const std::vector<DecompMeshPtr> b = DecompEngine::Compute(u, p);
    ASSERT_EQ(a.size(), b.size());
    // The coordinates must be identical, not just close, so the search may draw its random numbers
    // only from the seed.
    for (std::size_t h = 0; h < a.size(); ++h)
        EXPECT_EQ(a[h]->vertices, b[h]->vertices);
}

TEST_F(DecompEngineTest, ThreadedRunsMatchOneThread) {
    const DecompMesh knot = DecompShapes::Knot(64, 8);
    DecompParameters p;
    p.merge = false;
    // The thread count outlasts the call that sets it. No ASSERT stands between here and the last
    // setting below, so a failed check cannot leave 8 threads set for later tests.
    Engine::SetParallelThreadCount(1);
    const std::vector<DecompMeshPtr> one = DecompEngine::Compute(knot, p);
    Engine::SetParallelThreadCount(8);
    const std::vector<DecompMeshPtr> eight = DecompEngine::Compute(knot, p);
    Engine::SetParallelThreadCount(0);
    // With only a few parts there would be little to share among threads, and the comparison would
    // prove little.
    ASSERT_GT(one.size(), 4u);
    ASSERT_EQ(one.size(), eight.size());
    for (std::size_t h = 0; h < one.size(); ++h) {
        EXPECT_EQ(one[h]->vertices, eight[h]->vertices);
        EXPECT_EQ(one[h]->triangles, eight[h]->triangles);
    }
}

TEST_F(DecompEngineTest, ProgressReportsTheRunInOrder) {
    std::vector<std::pair<std::string, float>> reports;
    DecompEngine::OnProgress = [&](const std::string& message, float fraction) {
        reports.emplace_back(message, fraction);
    };
    DecompEngine::Run(ToEngine(DecompShapes::Cells({{"###", "#.#", "#.#"}})), {});
    // The size is checked first because the lines below index from both ends. The number of
    // reports in the middle depends on the run, so the last two are counted from the back.
    ASSERT_GE(reports.size(), 6u);
    EXPECT_EQ(reports.front(), (std::pair<std::string, float>{"Converting mesh...", 0}));
    EXPECT_EQ(reports[1].first, "Normalizing mesh...");
    // The U enters as a single part with none finished, and splitting starts at a fraction of
    // 0.05.
    EXPECT_EQ(reports[2], (std::pair<std::string, float>{"Decomposing: 1 parts to split, 0 done...", 0.05f}));
    EXPECT_EQ(reports.back(), (std::pair<std::string, float>{"Done", 1}));
    EXPECT_EQ(reports[reports.size() - 2].first, "Creating engine meshes...");
    // The run leaves timings in the profiler although this test does not switch it on.
    EXPECT_THAT(DecompProfiler::GetReport(), HasSubstr("MCTS.Search"));
}

// Repair follows the mode alone, callback or not: a well narrower than a voxel closes when the mesh is repaired.
TEST_F(DecompEngineTest, RepairFollowsTheModeAlone) {
    // A block of 5 by 5 by 4 cells with a well one cell wide and three deep: 100 cells less 3. At
    // a resolution of 4 a voxel is wider than the well.
    const DecompMesh cup = DecompShapes::Cells({{"#####", "#####", "#####", "#####", "#####"},
                                                {"#####", "#####", "##.##", "#####", "#####"},
                                                {"#####", "#####", "##.##", "#####", "#####"},
                                                {"#####", "#####", "##.##", "#####", "#####"}});
    DecompParameters p;
    p.preprocessResolution = 4;
    p.merge = false;
    p.preprocessMode = DecompPreprocessMode::Off;
    const std::vector<DecompMeshPtr> open = DecompEngine::Compute(cup, p);
    p.preprocessMode = DecompPreprocessMode::Auto;
    const std::vector<DecompMeshPtr> automatic = DecompEngine::Compute(cup, p);
    p.preprocessMode = DecompPreprocessMode::On;
    const std::vector<DecompMeshPtr> repaired = DecompEngine::Compute(cup, p);
    // Closed and manifold, so Auto leaves it alone.
    ASSERT_EQ(automatic.size(), open.size());
    // Identical vertices show that Auto took the same path as Off, without rebuilding the surface.
    EXPECT_EQ(automatic[0]->vertices, open[0]->vertices);
    // The repaired block's hulls fill the well.
    EXPECT_NEAR(TotalVolume(repaired), 100, 1);
    EXPECT_NE(repaired[0]->vertices, open[0]->vertices);
}

// Mixed winding is not manifold, so it is repaired and the run ends with hulls around the whole mesh.
TEST_F(DecompEngineTest, BadlyWoundAndOpenMeshesFinish) {
    // Every third triangle is turned over by swapping two of its corners. It then runs along a
    // shared edge in the same direction as its neighbour, whereas in a consistently wound mesh the
    // two directions are opposite.
    DecompMesh mixed = DecompShapes::Torus(16, 8);
    for (std::size_t t = 0; t < mixed.triangles.size(); t += 9)
        std::swap(mixed.triangles[t + 1], mixed.triangles[t + 2]);
    // The untouched ring passes, so it is the turned triangles that make the next check fail.
    EXPECT_TRUE(DecompEngine::IsLikelyManifold(DecompShapes::Torus(16, 8)));
    EXPECT_FALSE(DecompEngine::IsLikelyManifold(mixed));
    EXPECT_FALSE(DecompEngine::Compute(mixed, {}).empty());

    DecompMesh open = DecompShapes::Torus(16, 8);
    // Dropping 24 indices removes 8 whole triangles and leaves the surface open; with repair off,
    // the decomposition meets the hole itself.
    open.triangles.resize(open.triangles.size() - 24);
    DecompParameters off;
    off.preprocessMode = DecompPreprocessMode::Off;
    EXPECT_FALSE(DecompEngine::Compute(open, off).empty());
}

TEST_F(DecompEngineTest, ThreadedCancellationEndsTheRun) {
    const Engine::Mesh knot = ToEngine(DecompShapes::Knot(128, 16));
    // A flag set before the run is honoured, not cleared at the start. It also stays set after the
    // exception, so the caller has to clear it before running again.
    DecompWrapper::SetCancelled(true);
    EXPECT_THROW(DecompWrapper::RunDecomposition(knot, {}), DecompCancelledError);
    EXPECT_TRUE(DecompWrapper::Cancelled());
    DecompWrapper::SetCancelled(false);

    std::atomic<bool> running = false;
    DecompEngine::OnProgress = [&](const std::string&, float) { running = true; };
    // Waiting for the first progress report makes sure that the cancel arrives during the run and
    // not before it. The thread is declared after the flag it reads, so it is joined before that
    // flag goes away, and also before TearDown clears Cancelled.
    std::jthread canceller([&] {
        while (!running)
            std::this_thread::yield();
        DecompEngine::Cancelled = true;
    });
    const auto start = std::chrono::steady_clock::now();
    try {
        DecompEngine::Run(knot, {});
        ADD_FAILURE() << "the run was not cancelled";
    } catch (const DecompCancelledError& error) {
        EXPECT_STREQ(error.what(), "Convex decomposition cancelled by user.");
    }
    // The bound covers the run up to the cancel as well as the time it takes to stop, so the work
    // has to look at the flag often.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
} // namespace Qorvex::Decomp
