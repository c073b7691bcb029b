/*
 * Checks how images become quads and how the drawn sprites look. The geometry tests change the
 * screen, width or fill, collect the overlays and compare the vertex count and the distinct x
 * positions with the expected slices. The sprite tests read the texture's pixels directly and need
 * no canvas.
 */
#include "UiFixture.h"
#include "engine/ui/Sprites.h"
#include "support/engine/Matchers.h"

namespace Testing {
namespace {

/// The distinct x positions of an overlay's vertices, left to right.
std::vector<float> Columns(const Overlay& overlay) {
    std::vector<float> xs;
    for (const auto& vertex : overlay.vertices)
        xs.push_back(vertex.position.x);
    // Sorting has to come first, because unique merges neighbours only. The tolerance joins the
    // edges that adjoining quads share.
    std::ranges::sort(xs);
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3F; }), xs.end());
    return xs;
}

TEST_F(UiTest, APanelsRoundedCornersKeepTheirSizeAtEverySizeAndScreen) {
    const SpritePtr panel = Sprites::RoundedRect(12);
    // The border is in texture pixels; dividing by pixels per unit gives canvas units. At 12 or
    // more it holds the whole curve, so stretching the middle does not bend it.
    const float rim = panel->border / panel->pixelsPerUnit;
    EXPECT_GE(rim, 12);
    // The picture itself is round: clear in the corner, solid in the middle.
    const Bitmap& pixels = panel->texture->Pixels();
    EXPECT_EQ(pixels.At(0, 0).a, 0);
    EXPECT_EQ(pixels.At(pixels.width / 2, pixels.height / 2).a, 255);
    EXPECT_EQ(pixels.At(pixels.width / 2, 1).a, 255);
    EXPECT_GT(pixels.At(pixels.width / 2, 0).a, 0) << "a soft edge";

    SceneObject& object = AddPanel("panel", {100, 100}, {300, 80});
    object.Get<Image>()->sprite = panel;
    for (const Int2& screen : {Int2{1280, 720}, Int2{3840, 2160}}) {
        Screen::Get().size = screen;
        const float scale = canvas.ScaleFactor();
        for (const float width : {300.0F, 600.0F}) {
            object.Get<RectTransform>()->sizeDelta.x = width;
            FrameOverlays overlays;
            UISystem::Get().CollectOverlays(overlays);
            // Nine slices of four vertices, whose edges fall on four columns. Only the gap between
            // the two inner columns may change with the width.
            EXPECT_EQ(overlays.screen.vertices.size(), 9U * 4);
            const auto xs = Columns(overlays.screen);
            ASSERT_EQ(xs.size(), 4U);
            EXPECT_NEAR(xs[1] - xs[0], rim * scale, 1e-2F);
            EXPECT_NEAR(xs[3] - xs[2], rim * scale, 1e-2F);
            EXPECT_NEAR(xs[3] - xs[0], width * scale, 1e-2F);
        }
    }
}

TEST_F(UiTest, AFilledImageShowsOnlyItsLeftPart) {
    SceneObject& object = AddPanel("bar", {100, 100}, {200, 40});
    auto& image = *object.Get<Image>();
    image.sprite = Sprites::RoundedRect(10);
    image.type = Image::Type::Filled;

    struct Case {
        float fill;
        std::size_t quads;
        float right;
    };
    // The bar starts at x 100 and is 200 wide. Half of it ends at 200, inside the middle column,
    // leaving two columns of three quads. A fill of 0.02 is 4 units, which stays within the left
    // rim: three quads ending at 104. At zero nothing is drawn, so the right edge is not compared.
    for (const Case& c : {Case{1, 9, 300}, Case{0.5F, 6, 200}, Case{0.02F, 3, 104}, Case{0, 0, 0}}) {
        image.fillAmount = c.fill;
        FrameOverlays overlays;
        UISystem::Get().CollectOverlays(overlays);
        ASSERT_EQ(overlays.screen.vertices.size(), c.quads * 4) << c.fill;
        if (c.quads > 0) {
            EXPECT_NEAR(Columns(overlays.screen).back(), c.right, 1e-3F) << c.fill;
        }
    }
    // Texture coordinates are cut with the quad, so the rounded end is not squeezed.
    image.fillAmount = 0.02F;
    FrameOverlays overlays;
    UISystem::Get().CollectOverlays(overlays);
    // The first two vertices span the first quad's width. It shows 4 units of the rim, so it must
    // use 4 / rim of the border's share of the texture.
    const float uvWidth = overlays.screen.vertices[1].uv.x - overlays.screen.vertices[0].uv.x;
    const float fullRim = image.sprite->border / float(image.sprite->texture->Width());
    const float rim = image.sprite->border / image.sprite->pixelsPerUnit;
    EXPECT_NEAR(uvWidth, fullRim * 4 / rim, 1e-4F);
}

TEST(Sprites, ShapesAreWhiteWithSoftEdges) {
    const Bitmap ring = Sprites::Ring(20, 4)->texture->Pixels();
    const int middle = ring.width / 2;
    EXPECT_EQ(ring.At(middle, middle).a, 0) << "hollow";
    // Two units in from the edge lies within the band, which is four units wide.
    EXPECT_EQ(ring.At(middle, 2 * int(Sprites::PixelsPerUnit)).a, 255) << "on the band";
    EXPECT_EQ(ring.At(middle, 2 * int(Sprites::PixelsPerUnit)).r, 255);
    const Bitmap circle = Sprites::Circle(10)->texture->Pixels();
    int partial = 0;
    for (const Color32 pixel : circle.pixels)
        partial += pixel.a > 0 && pixel.a < 255;
    EXPECT_GT(partial, 8) << "the edge is smoothed";
    // The distance is negative inside and positive outside: the origin lies within this triangle,
    // while (0, 2) is one unit above its tip.
    EXPECT_LT(Sprites::TriangleDistance({0, 0}, {-1, -1}, {1, -1}, {0, 1}), 0);
    EXPECT_GT(Sprites::TriangleDistance({0, 2}, {-1, -1}, {1, -1}, {0, 1}), 0);
}

} // namespace
} // namespace Testing
