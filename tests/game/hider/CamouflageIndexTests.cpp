/*
 * Checks how well a hider's body blends in, first through the meter's plain arithmetic and then
 * through offscreen pictures of a ball before coloured surfaces. The scene tests build the
 * surroundings and the body, choose the body's paint, and let slightly more than one
 * Meter::Interval pass so that a new measurement falls due. They then read the index and the debug
 * text from the painter, which keeps both between measurements.
 */
#include "engine/scene/Scene.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hider/CamouflageMeter.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"
#include "support/game/PaintableBody.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

namespace Meter = Vantro::CamouflageMeter;

constexpr Color Wall{0.85F, 0.35F, 0.1F};

TEST(CamouflageMeter, AveragesMatchesAndHalvesASingleDirection) {
    struct Case {
        std::vector<float> differences;
        float index;
    };
    // Two perfect matches average to 1, while one alone gives 0.5 because a single direction is
    // halved. The third row needs matches summing to 1.52 over two directions, the fourth 2 over
    // three. The empty row pins zero where a plain average would divide by zero.
    const Case cases[] = {
        {{0}, 0.5F}, {{0, 0}, 1}, {{0.05F, 0.5F}, 0.76F}, {{1.2F, 0.1F, 0}, 2.0F / 3}, {{}, 0},
    };
    for (const Case& each : cases) {
        float total = 0;
        for (const float difference : each.differences)
            total += Meter::Match(difference);
        EXPECT_NEAR(Meter::Index(total, int(each.differences.size())), each.index, 1e-5F);
    }

    Bitmap shot(4, 4, Meter::Marker);
    EXPECT_EQ(Meter::AverageColor(shot), Meter::Marker);
    // Of the 16 pixels only these two stop being marker; the expected even mix of red and blue
    // holds only if the other 14 are left out of the average.
    shot.At(0, 0) = Colors::Red.ToBytes();
    shot.At(1, 0) = Colors::Blue.ToBytes();
    EXPECT_THAT(Meter::AverageColor(shot), IsNearColor(Color{0.5F, 0, 0.5F}, 1e-5F));
}

/// A still ball in front of a coloured wall, measured with real pictures.
struct Stage {
    TestApp app{{.display = Display::Offscreen}};
    PaintableBall ball;

    explicit Stage(bool withBackWall = false) {
        AddColoredWall({0, 1, 1.2F}, {4, 3, 0.2F}, Wall);
        if (withBackWall)
            AddColoredWall({0, 1, -1.2F}, {4, 3, 0.2F}, Wall);
        ball = BuildPaintableBall("Hider", {});
        ball.object->SetActive(true);
        app.Step();
    }

    float MeasureOnce() {
        app.Advance(Meter::Interval + 0.2F);
        return ball.painter->GetCamouflageIndex();
    }
};

TEST(CamouflageIndex, IsHighOnlyForABodyPaintedLikeWhatSurroundsIt) {
    Stage stage{true};
    // Until the first measurement the index is 1 and the text is empty, so the single frame in the
    // constructor must not reach the interval.
    EXPECT_EQ(stage.ball.painter->GetCamouflageIndex(), 1);
    EXPECT_TRUE(stage.ball.painter->DebugCamoText().empty());

    EXPECT_LT(stage.MeasureOnce(), 0.2F);
    EXPECT_THAT(stage.ball.painter->DebugCamoText(), ::testing::StartsWith("Idx:"));

    stage.ball.painter->FillWithColor(Wall);
    // A single surface tops out at 0.5, so a value above 0.9 also proves that both walls were
    // counted.
    EXPECT_GT(stage.MeasureOnce(), 0.9F);
    EXPECT_THAT(stage.ball.painter->DebugCamoText(), ::testing::HasSubstr("H:2"));

    stage.ball.painter->FillWithColor(Colors::Blue);
    EXPECT_LT(stage.MeasureOnce(), 0.2F);
}

TEST(CamouflageIndex, CountsASingleSurfaceHalfAndNothingAsZero) {
    Stage stage;
    stage.ball.painter->FillWithColor(Wall);
    EXPECT_NEAR(stage.MeasureOnce(), 0.5F, 0.02F) << stage.ball.painter->DebugCamoText();

    // With the wall gone every ray misses, or ends on the body itself.
    for (Collider* collider : Scene::Get().FindAll<Collider>())
        if (&collider->Object().Root() != stage.ball.object)
            collider->Object().Destroy();
    EXPECT_EQ(stage.MeasureOnce(), 0);
    EXPECT_EQ(stage.ball.painter->DebugCamoText(), "Index: 0 (BgFail: 0, PlFail: 0)");
}

TEST(CamouflageIndex, LooksPastTheHidersOwnLegsToTheFloor) {
    TestApp app{{.display = Display::Offscreen}};
    AddColoredWall({0, -0.5F, 0}, {6, 1, 6}, Wall);
    PaintableBall ball = BuildPaintableBall("Hider", {});
    SceneObject& legs = ball.object->AddChild("Legs", {0, 0.25F, 0});
    // A ray that ended on this child collider would find only the hider. The expected 0.5 is the
    // floor's full match, halved as the single direction.
    legs.Add<BoxCollider>(Vec3{0.3F, 0.5F, 0.3F});
    ball.object->SetActive(true);
    app.Step();
    ball.painter->FillWithColor(Wall);
    app.Advance(Meter::Interval + 0.2F);
    EXPECT_NEAR(ball.painter->GetCamouflageIndex(), 0.5F, 0.02F) << ball.painter->DebugCamoText();
}

TEST(CamouflageIndex, TreatsAPureMarkerSurfaceAsAFailedPicture) {
    TestApp app{{.display = Display::Offscreen}};
    // A picture made only of marker pixels averages to the marker itself, the same answer as a
    // picture with nothing in it, hence the one background failure.
    AddColoredWall({0, 1, 1.2F}, {4, 3, 0.2F}, Meter::Marker);
    PaintableBall ball = BuildPaintableBall("Hider", {});
    ball.object->SetActive(true);
    app.Advance(Meter::Interval + 0.2F);
    EXPECT_EQ(ball.painter->GetCamouflageIndex(), 0);
    EXPECT_EQ(ball.painter->DebugCamoText(), "Index: 0 (BgFail: 1, PlFail: 0)");
}

TEST(CamouflageIndex, KeepsItsLastValueWhileTheHiderMoves) {
    Stage stage;
    auto& inputs = stage.ball.object->Root().Add<Halvorn::HalvornInputs>();
    inputs.move = {0, 1};
    stage.ball.painter->FillWithColor(Wall);
    // Non-zero input alone counts as moving, although the ball stays in place. The 1 is the
    // starting value, not a measured match.
    EXPECT_EQ(stage.MeasureOnce(), 1);
    inputs.move = {};
    EXPECT_NEAR(stage.MeasureOnce(), 0.5F, 0.02F);
    inputs.move = {1, 0};
    stage.ball.painter->FillWithColor(Colors::Blue);
    // Blue on this wall would score low if measured; the old 0.5 shows that the measurement was
    // skipped.
    EXPECT_NEAR(stage.MeasureOnce(), 0.5F, 0.02F);
}

} // namespace
} // namespace Testing
