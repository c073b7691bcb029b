/*
 * Paints on the textures that a body receives at set-up and checks the result pixel by pixel.
 * PaintedBody builds a sphere with the wanted materials, initializes its painter at once and keeps
 * the original materials for comparison. The tests then send disks, lines or batches in texture
 * coordinates and look at exact pixels, row widths or counts. A player's and a bot's body differ
 * in texture size and brush scale, so the expected numbers depend on which of them is used.
 */
#include "engine/render/Renderer.h"
#include "game/ai/BotAIController.h"
#include "game/hider/HiderTexturePainter.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Testing {
namespace {

using Vantro::HiderTexturePainter;

constexpr Color Paint = Colors::Red;

/// A sphere body with one material per slot (null for an empty slot), on the bots' layer when `isBot`.
struct PaintedBody {
    SceneObject* object = nullptr;
    MeshRenderer* renderer = nullptr;
    HiderTexturePainter* painter = nullptr;
    std::vector<MaterialPtr> shared;

    // The list is copied into `shared` before it is moved to the renderer, so the originals can
    // still be examined after the painter has replaced the renderer's materials.
    explicit PaintedBody(std::vector<MaterialPtr> materials, bool isBot = false) : shared(materials) {
        object = &SceneObject::CreateInactive("Body");
        // A bot's body lies under the object that carries its brain.
        if (isBot)
            object->SetParent(&SceneObject::Create("Bot").Add<Vantro::AI::BotAIController>().Object());
        renderer = &object->Add<MeshRenderer>(Primitives::Sphere(), nullptr);
        renderer->materials = std::move(materials);
        painter = &object->Add<HiderTexturePainter>();
        object->SetActive(true);
        // Called directly so that the textures exist without a frame having run. Set-up must
        // therefore tolerate being started again later.
        painter->Initialize();
    }

    // The slot must hold a material, since an empty one has no texture to read. Tests keep this
    // reference across fills and strokes, so they rely on the painter writing into the same
    // bitmap.
    const Bitmap& Pixels(std::size_t slot = 0) const { return painter->PaintableTexture(slot)->Pixels(); }
    int CountPainted(std::size_t slot = 0) const {
        return int(std::ranges::count(Pixels(slot).pixels, Paint.ToBytes()));
    }
};

MaterialPtr Blank(Color color = Colors::White) {
    return MakeMaterial({.shader = Shader::Clay, .color = color});
}

MaterialPtr Textured(int width, int height, Color fill) {
    return MakeMaterial({.shader = Shader::Clay, .texture = std::make_shared<Texture>(Bitmap{width, height, fill})});
}

/// The painted pixels' extent along one row.
int PaintedWidthOfRow(const Bitmap& pixels, int row) {
    int count = 0;
    for (int x = 0; x < pixels.width; ++x)
        count += pixels.At(x, row) == Paint.ToBytes() ? 1 : 0;
    return count;
}

TEST(HiderTexturePainter, GivesEachSlotItsOwnTextureAndLeavesTheSharedOnesAlone) {
    TestApp app;
    const Color clay{0.2F, 0.6F, 0.9F};
    PaintedBody body({Blank(clay), nullptr, Textured(64, 32, Colors::Green)});
    ASSERT_TRUE(body.painter->IsPlayer());

    // A blank slot keeps its colour in a 1024 texture with a white tint; a textured one copies its source's size.
    ASSERT_EQ(body.Pixels(0).width, HiderTexturePainter::PlayerBlankSize);
    EXPECT_EQ(body.Pixels(0).At(500, 500), clay.ToBytes());
    EXPECT_EQ(body.renderer->materials[0]->color, Colors::White);
    EXPECT_EQ(body.renderer->materials[0]->texture, body.painter->PaintableTexture(0));
    // An empty slot stays empty but keeps its place, so the third material is still found at index
    // 2.
    EXPECT_EQ(body.painter->PaintableTexture(1), nullptr);
    EXPECT_EQ(body.renderer->materials[1], nullptr);
    EXPECT_EQ(body.Pixels(2).width, 64);
    EXPECT_EQ(body.Pixels(2).height, 32);
    EXPECT_EQ(body.Pixels(2).At(3, 3), Colors::Green.ToBytes());
    EXPECT_EQ(body.shared[0]->color, clay);
    EXPECT_EQ(body.shared[0]->texture, nullptr);

    // A second set-up keeps the first textures.
    const TexturePtr first = body.painter->PaintableTexture(0);
    body.painter->Initialize();
    app.Step();
    EXPECT_EQ(body.painter->PaintableTexture(0), first);

    // One call paints the same texture coordinate in every filled slot, whatever the size of its
    // texture.
    body.painter->Paint({0.5F, 0.5F}, Paint, 5);
    EXPECT_GT(body.CountPainted(0), 0);
    EXPECT_GT(body.CountPainted(2), 0);
    // Column 32, row 16 is the middle of the 64 by 32 source, just where the copy was painted.
    EXPECT_EQ(body.shared[2]->texture->Pixels().At(32, 16), Colors::Green.ToBytes());

    // Disabling resets every slot to how set-up left it.
    body.painter->SetEnabled(false);
    EXPECT_EQ(body.CountPainted(0), 0);
    EXPECT_EQ(body.Pixels(0).At(512, 512), clay.ToBytes());
    EXPECT_EQ(body.renderer->materials[0]->color, Colors::White);
    EXPECT_EQ(body.Pixels(2).At(32, 16), Colors::Green.ToBytes());
}

TEST(HiderTexturePainter, SizesDisksToTheBrushAndScalesABotsBrushToItsTexture) {
    TestApp app;
    PaintedBody player({Blank()});
    player.painter->Paint({0.5F, 0.5F}, Paint, 5);
    // The centre is 0.5 * 1024 = 512 and the radius 5, so this row runs from 507 to 517, 11
    // pixels. Five rows up only the tip is left, and the sixth is empty.
    EXPECT_EQ(PaintedWidthOfRow(player.Pixels(), 512), 11);
    EXPECT_EQ(PaintedWidthOfRow(player.Pixels(), 517), 1);
    EXPECT_EQ(PaintedWidthOfRow(player.Pixels(), 518), 0);

    PaintedBody bot({Textured(2048, 2048, Colors::White)}, true);
    ASSERT_FALSE(bot.painter->IsPlayer());
    ASSERT_EQ(bot.Pixels().width, HiderTexturePainter::BotTextureSize);
    struct Case {
        int brush;
        int radius;
    };
    // A bot's brush shrinks with its texture, 512 against the player's 1024, so 16 becomes a
    // radius of 8 and a row of 17 pixels. Brushes 1 and 0 would round down to nothing and are kept
    // at radius 1, a row of 3.
    for (const Case& each : {Case{16, 8}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(each.brush);
        // Clears the previous disk, which would otherwise be counted along with a smaller one.
        bot.painter->FillWithColor(Colors::White);
        bot.painter->Paint({0.5F, 0.5F}, Paint, each.brush);
        EXPECT_EQ(PaintedWidthOfRow(bot.Pixels(), 256), 2 * each.radius + 1);
    }
}

TEST(HiderTexturePainter, PaintsSegmentsAsCapsulesButOnlyTheEndAfterASeamJump) {
    TestApp app;
    PaintedBody body({Blank()});
    const Bitmap& pixels = body.Pixels();

    // Under 0.1 apart: one capsule, whose middle is painted.
    body.painter->PaintLine({0.2F, 0.5F}, {0.29F, 0.5F}, Paint, 3);
    // The ends fall on columns 204 and 296, so with radius 3 neither end's disk reaches column
    // 256. Rows up to 515 belong to the capsule, 516 does not.
    EXPECT_EQ(pixels.At(256, 512), Paint.ToBytes());
    EXPECT_EQ(pixels.At(256, 515), Paint.ToBytes());
    EXPECT_NE(pixels.At(256, 516), Paint.ToBytes());

    // Further apart, the segment crossed a seam: only a disk at its end.
    body.painter->FillWithColor(Colors::White);
    body.painter->PaintLine({0.2F, 0.2F}, {0.2F, 0.31F}, Paint, 3);
    // The ends are 0.11 apart, past the limit of 0.1. Row 262 lies midway between them and stays
    // blank, while the end lands on 0.31 * 1024 = 317.
    EXPECT_NE(pixels.At(204, 262), Paint.ToBytes());
    EXPECT_EQ(pixels.At(204, 317), Paint.ToBytes());
    // A disk of radius 3 has rows of 1, 5, 5, 7, 5, 5 and 1 pixels, 29 in total, so nothing was
    // painted at the start of the segment.
    EXPECT_EQ(body.CountPainted(), 29);
}

TEST(HiderTexturePainter, SkipsBatchDisksThatRepaintACellWithItsOwnColour) {
    TestApp app;
    PaintedBody bot({Blank()}, true);
    const Bitmap& pixels = bot.Pixels();
    // Brush 16 on 512 pixels: radius 8, cells of 4 pixels.
    const float pixel = 1.0F / 512;
    const std::vector<HiderTexturePainter::ColoredPoint> batch{
        {{100 * pixel, 100 * pixel}, Paint},
        {{103 * pixel, 100 * pixel}, Paint},         // same cell, same colour: skipped
        {{300 * pixel, 300 * pixel}, Colors::Clear}, // nothing there yet: painted
        {{1, 0.5F}, Colors::Blue},                   // u = 1 lands on the last column
    };
    bot.painter->PaintBatchMultiColor(batch, 16);
    // Columns 100 and 103 both fall in cell 25. Column 108 is the first disk's edge, and 111 could
    // be reached only by the second one, which was skipped.
    EXPECT_EQ(pixels.At(108, 100), Paint.ToBytes());
    EXPECT_NE(pixels.At(111, 100), Paint.ToBytes());
    // A clear colour must still be written to a cell without paint; an untouched cell must not
    // pass for one already painted clear.
    EXPECT_EQ(pixels.At(300, 300), Colors::Clear.ToBytes());
    // 1 * 512 would be one past the end, so the column is held at 511.
    EXPECT_EQ(pixels.At(511, 256), Colors::Blue.ToBytes());

    // A different colour in a painted cell paints over it.
    bot.painter->PaintBatchMultiColor(
        std::vector<HiderTexturePainter::ColoredPoint>{{{100 * pixel, 100 * pixel}, Paint},
                                                       {{101 * pixel, 100 * pixel}, Colors::Green}},
        16);
    EXPECT_EQ(pixels.At(101, 100), Colors::Green.ToBytes());
    // An empty batch has nothing to assert; it only has to return.
    bot.painter->PaintBatchMultiColor({}, 16);
}

TEST(HiderTexturePainter, KeepsEveryWriteInsideTheTextureWhateverItIsGiven) {
    TestApp app;
    PaintedBody body({Blank(), nullptr});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    body.painter->Paint({nan, 0.5F}, Paint, 5);
    body.painter->Paint({0.5F, inf}, Paint, 5);
    body.painter->PaintLine({nan, nan}, {0.5F, nan}, Paint, 5);
    // The position is valid in this call and the next, so the negative brush is the only reason
    // that nothing is painted.
    body.painter->Paint({0.5F, 0.5F}, Paint, -4);
    body.painter->PaintLine({0.5F, 0.5F}, {0.52F, 0.5F}, Paint, -1);
    EXPECT_EQ(body.CountPainted(), 0);

    // Far outside 0..1 paints nothing; a disk over the edge paints its inside part.
    body.painter->Paint({1e30F, -1e30F}, Paint, 5);
    // The ends are only 0.05 apart, so this is drawn as a capsule, but it lies wholly outside.
    // Pulling its coordinates to the edge would leave paint on the border.
    body.painter->PaintLine({-7, 3}, {-7.05F, 3}, Paint, 20);
    EXPECT_EQ(body.CountPainted(), 0);
    body.painter->Paint({0, 0}, Paint, 5);
    // Columns 0 to 5 are the right half of the disk with its centre; the left half falls off the
    // texture.
    EXPECT_EQ(PaintedWidthOfRow(body.Pixels(), 0), 6);

    // A huge brush covers the texture once, and no more.
    body.painter->Paint({0.5F, 0.5F}, Paint, INT_MAX);
    // With such a brush, adding the radius to a coordinate as int would overflow. The far corner
    // turning blue shows that the line still covered everything, over the red from the call
    // before.
    body.painter->PaintLine({0.5F, 0.5F}, {0.55F, 0.5F}, Colors::Blue, INT_MAX);
    EXPECT_EQ(body.Pixels().At(0, 1023), Colors::Blue.ToBytes());
    body.painter->PaintBatchMultiColor(
        std::vector<HiderTexturePainter::ColoredPoint>{{{nan, 2}, Paint}, {{-9, 9}, Paint}}, INT_MAX);
    // The opposite corner goes from blue back to red, so under this brush at least one of the
    // batch's odd points still paints.
    EXPECT_EQ(body.Pixels().At(1023, 0), Paint.ToBytes());
}

TEST(HiderTexturePainter, SendsOnlyWhatAStrokeChanged) {
    TestApp app;
    PaintedBody body({Blank()});
    Texture& texture = *body.painter->PaintableTexture(0);
    // Discards what set-up left pending, so that the next area belongs to the stroke alone.
    texture.TakeChangedArea();

    body.painter->PaintLine({0.5F, 0.5F}, {0.52F, 0.5F}, Paint, 20);
    const PixelRect area = texture.TakeChangedArea();
    // The stroke goes from column 512 to 532, so with radius 20 it takes 61 columns and 41 rows;
    // the limits of 64 and 42 leave a small margin.
    EXPECT_LE(area.width, 2 * 20 + 22 + 2);
    EXPECT_LE(area.height, 2 * 20 + 2);
    // Guards the other side: an area smaller than the painted pixels would meet both limits but
    // leave out part of the stroke.
    EXPECT_GE(area.width * area.height, body.CountPainted());
}

TEST(HiderTexturePainter, DoesNothingWithoutARenderer) {
    TestApp app;
    SceneObject& object = SceneObject::Create("Bare");
    auto& painter = object.Add<HiderTexturePainter>();
    painter.Initialize();
    painter.Paint({0.5F, 0.5F}, Paint, 5);
    painter.FillWithColor(Paint);
    painter.ResetDrawing();
    app.Step(3);
    EXPECT_FALSE(painter.IsInitialized());
    // No measurement can have been made, so the index still has its starting value of 1.
    EXPECT_EQ(painter.GetCamouflageIndex(), 1);
}

} // namespace
} // namespace Testing
