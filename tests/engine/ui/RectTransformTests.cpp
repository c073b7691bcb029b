/*
 * Checks the arithmetic between anchors, offsets, local positions and screen pixels, and the rows
 * that place children by it. Rectangles are asked directly and answer at once, whereas rows do
 * their work in a frame, so the row tests step the app before measuring. Expected values are
 * worked out from the canvas scale or from the centre of the rectangle measured against, with y
 * pointing up.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutRow.h"
#include "support/engine/Matchers.h"

namespace Testing {
namespace {

using Phase = InputEvents::FingerChanged::Phase;

struct ScreenCase {
    Int2 screen;
    /// Canvas units to a pixel.
    float scale;
};

class RectAtScreenSize : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// A button pinned to the top-right corner stays there, at the same size relative to the reference layout, from 4:3 to
// 21:9 and from 720p to 4K; a stretched bar keeps its margins.
TEST_P(RectAtScreenSize, AnchorsAndOffsetsHoldTheLayout) {
    const auto [screen, scale] = GetParam();
    Screen::Get().size = screen;
    EXPECT_NEAR(canvas.ScaleFactor(), scale, 1e-4F);
    // The canvas is the screen divided by the scale, and the scale is the smaller of the two
    // ratios to the reference size. At 1024 by 768 that is 0.8 from the width, giving a canvas of
    // 1280 by 960: the spare room goes to the height and the layout still fits.
    const Vec2 canvasSize = Vec2{screen} / scale;
    EXPECT_GE(canvasSize.x, Canvas::ReferenceSize.x - 0.01F);
    EXPECT_GE(canvasSize.y, Canvas::ReferenceSize.y - 0.01F);

    auto& corner = canvas.Object().AddChild("corner").Add<RectTransform>();
    corner.anchorMin = corner.anchorMax = corner.pivot = Vec2{1, 1};
    corner.anchoredPosition = {-20, -10};
    corner.sizeDelta = {80, 40};
    const Rect cornerOnScreen = corner.ScreenRect();
    // With the pivot in the same corner as the anchors, the position is the gap to the screen's
    // corner. At 1024 by 768 it is 16 and 8 pixels, so the corner lands at (1008, 760).
    EXPECT_THAT(cornerOnScreen.Max(), IsNear(Vec2{screen} - Vec2{20, 10} * scale, 0.01F));
    EXPECT_THAT(cornerOnScreen.size, IsNear(Vec2{80, 40} * scale, 0.01F));

    auto& bar = canvas.Object().AddChild("bar").Add<RectTransform>();
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5F, 0};
    // The first pair places the lower-left corner from the minimum anchor, the second the
    // upper-right corner from the maximum anchor. The width is thus the canvas less 60, and the
    // height is 65 - 5 = 60.
    bar.SetOffsets({30, 5}, {-30, 65});
    EXPECT_THAT(bar.Size(), IsNear(Vec2{canvasSize.x - 60, 60}, 0.01F));
    EXPECT_THAT(bar.OffsetMin(), IsNear(Vec2{30, 5}, 1e-4F));
    EXPECT_THAT(bar.OffsetMax(), IsNear(Vec2{-30, 65}, 1e-4F));
    EXPECT_THAT(bar.ScreenRect().position, IsNear(Vec2{30, 5} * scale, 0.01F));

    // A child in the bar's centre, found again from the screen.
    auto& child = bar.Object().AddChild("child").Add<RectTransform>();
    // Anchors and pivot are left as they come, which puts the child in the middle of its parent.
    child.sizeDelta = {10, 10};
    const Vec2 centre = bar.ScreenRect().Center();
    EXPECT_THAT(child.ScreenRect().Center(), IsNear(centre, 0.01F));
    // The step is given in pixels, scale * 3, and must come back as 3 units whatever the screen.
    EXPECT_THAT(*child.ScreenToLocal(centre + Vec2{scale * 3, 0}), IsNear(Vec2{3, 0}, 1e-3F));
}

INSTANTIATE_TEST_SUITE_P(Screens, RectAtScreenSize,
                         ::testing::Values(ScreenCase{{1280, 720}, 1}, ScreenCase{{1024, 768}, 0.8F},
                                           ScreenCase{{2560, 1080}, 1.5F}, ScreenCase{{3840, 2160}, 3},
                                           ScreenCase{{720, 1280}, 0.5625F}));

TEST_F(UiTest, ScreenToLocalFollowsScaleAndRollAndRefusesWhatHasNoScreen) {
    auto& rect = canvas.Object().AddChild("turned").Add<RectTransform>();
    rect.sizeDelta = {100, 50};
    rect.Object().SetLocalScale({2, 2, 1});
    rect.Object().SetLocalRotation(AngleAxis(90, Axis::Forward));
    const Vec2 centre = Vec2{Screen::Get().size} * 0.5F;
    // Turned a quarter anticlockwise, the local x axis points up the screen.
    const Vec2 local = *rect.ScreenToLocal(centre + Vec2{0, 20});
    // The 20 pixels up the screen lie along the turned x axis, and the scale of 2 makes them 10
    // local units.
    EXPECT_THAT(local, IsNear(Vec2{10, 0}, 1e-3F));
    // The screen rectangle encloses the turned shape: 100 by 50 doubles to 200 by 100, and the
    // quarter turn swaps the sides.
    EXPECT_THAT(rect.ScreenRect().size, IsNear(Vec2{100, 200}, 1e-2F));

    // Flattened along x, the rectangle has no way back from the screen to a local point, so the
    // result is empty.
    rect.Object().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rect.ScreenToLocal(centre));

    SceneObject& world = SceneObject::Create("world");
    world.Add<Canvas>().space = Canvas::Space::World;
    EXPECT_FALSE(world.AddChild("label").Add<RectTransform>().ScreenToLocal(centre));
}

TEST_F(UiTest, PositionsAndBoundsRelativeToAnotherRectangle) {
    auto& panel = canvas.Object().AddChild("panel").Add<RectTransform>();
    panel.sizeDelta = {400, 300};
    auto& item = panel.Object().AddChild("item").Add<RectTransform>();
    item.anchorMin = item.anchorMax = {0, 1};
    item.pivot = {0, 1};
    item.sizeDelta = {50, 20};
    // Local positions count from the parent's centre. The item's pivot sits on the panel's
    // top-left corner, half of 400 to the left and half of 300 up.
    EXPECT_THAT(item.LocalPosition(), IsNear(Vec2{-200, 150}, 1e-4F));
    // Moving to a local position rewrites the anchored one: (-100, 100) less the anchor's (-200,
    // 150) is (100, -50).
    item.SetLocalPosition({-100, 100});
    EXPECT_THAT(item.anchoredPosition, IsNear(Vec2{100, -50}, 1e-4F));

    // An object without a rectangle passes on its children's; an inactive child counts for nothing.
    SceneObject& group = item.Object().AddChild("group");
    auto& far = group.AddChild("far").Add<RectTransform>();
    far.sizeDelta = {10, 10};
    far.anchoredPosition = {300, 0};
    auto& hidden = item.Object().AddChild("hidden").Add<RectTransform>();
    // Would stretch the bounds far to the left if inactive children were counted.
    hidden.anchoredPosition = {-1000, 0};
    hidden.Object().SetActive(false);

    const Rect bounds = item.BoundsRelativeTo(panel);
    EXPECT_THAT(bounds.position, IsNear(Vec2{-100, 80}, 1e-3F));
    // From the item's left edge at -100, half its width of 50 leads to its centre, 300 more to the
    // far child's centre and 5 to that child's right edge: 230.
    EXPECT_THAT(bounds.Max(), IsNear(Vec2{-100 + 25 + 300 + 5, 100}, 1e-3F));

    // The middle of the screen is also the middle of the panel, hence local zero.
    item.SetScreenPosition(Vec2{Screen::Get().size} * 0.5F);
    EXPECT_THAT(item.LocalPosition(), IsNear(Vec2{0}, 1e-3F));
}

TEST_F(UiTest, RowsPlaceTheirChildrenAndFitThemselves) {
    auto& outer = canvas.Object().AddChild("outer").Add<LayoutRow>();
    outer.direction = LayoutRow::Direction::Vertical;
    outer.spacing = 10;
    outer.padding = {.left = 5, .right = 5, .top = 8, .bottom = 2};
    outer.childAlignment = {0.5F, 1};
    outer.fitToContent = true;
    auto& inner = outer.Object().AddChild("inner").Add<LayoutRow>();
    inner.spacing = 4;
    inner.fitToContent = true;
    for (const float width : {20.0F, 30.0F})
        inner.Object().AddChild("cell").Add<RectTransform>().sizeDelta = {width, 10};
    auto& wide = outer.Object().AddChild("wide").Add<RectTransform>();
    wide.sizeDelta = {100, 40};
    // An inactive child takes neither space nor spacing, so the expected height has a single gap
    // in it.
    outer.Object().AddChild("off").Add<RectTransform>().Object().SetActive(false);

    app.Step();
    const auto& outerRect = *outer.Object().Get<RectTransform>();
    // The width is the wider child's 100 plus 5 on both sides. The inner row must have fitted
    // itself to 20 + 4 + 30 = 54 by 10 in the same step for the height to come out at 70.
    EXPECT_THAT(outerRect.Size(), IsNear(Vec2{110, 10 + 10 + 40 + 10}, 1e-3F));
    EXPECT_THAT(inner.Object().Get<RectTransform>()->Size(), IsNear(Vec2{54, 10}, 1e-3F));
    // Top to bottom, centred across.
    const Rect innerBox = inner.Object().Get<RectTransform>()->BoundsRelativeTo(outerRect);
    // The box is 70 high, so its top is at 35. Taking off the padding of 8 and the row's height of
    // 10 leaves 17 for the lower edge.
    EXPECT_THAT(innerBox.position, IsNear(Vec2{-27, 35 - 8 - 10}, 1e-3F));
    EXPECT_THAT(wide.BoundsRelativeTo(outerRect).position, IsNear(Vec2{-50, -35 + 2}, 1e-3F));
    const auto cells = inner.Object().Children();
    // The second cell starts after the first one and the gap: -27 + 20 + 4 = -3.
    EXPECT_THAT(cells[1]->Get<RectTransform>()->BoundsRelativeTo(outerRect).position.x, testing::FloatNear(-3, 1e-3F));
}

TEST_F(UiTest, ASqueezedRowOverlapsItsChildrenEvenlyOnlyWhenTheyRunTooLong) {
    auto& row = canvas.Object().AddChild("row").Add<LayoutRow>();
    row.Object().Get<RectTransform>()->sizeDelta = {100, 40};
    row.spacing = 8;
    row.childAlignment = {0, 0.5F};
    row.squeezeToFit = true;
    std::vector<RectTransform*> cells;
    const auto lefts = [&] {
        app.Step();
        std::vector<float> x;
        x.reserve(cells.size());
        // Bounds are measured from the row's centre; adding half its width of 100 makes them
        // distances from its left edge.
        for (const RectTransform* cell : cells)
            x.push_back(cell->BoundsRelativeTo(*row.Object().Get<RectTransform>()).position.x + 50);
        return x;
    };
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&row.Object().AddChild("cell").Add<RectTransform>());
        cells.back()->sizeDelta = {40, 40};
    }
    // Four cells need 4 * 40 + 3 * 8 = 184 of the 100 units. The last one must end at the right
    // edge, so the starts are (100 - 40) / 3 = 20 apart.
    EXPECT_THAT(lefts(), testing::Pointwise(testing::FloatNear(1e-3F), std::vector<float>{0, 20, 40, 60}));
    for (RectTransform* cell : {cells[2], cells[3]})
        cell->Object().SetActive(false);
    cells.resize(2);
    // Two cells take 88 and fit, so the normal spacing is back: 40 + 8 = 48.
    EXPECT_THAT(lefts(), testing::Pointwise(testing::FloatNear(1e-3F), std::vector<float>{0, 48})) << "they fit";
}

} // namespace
} // namespace Testing
