/*
 * Checks two parts of the screen layout against sizes worked out by hand: a panel that keeps to
 * the screen's safe area, and a row of icons that makes way for a banner. Both read the shared
 * Screen, so each test sets its size before building the canvas.
 */
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BannerOffsetHandler.h"
#include "game/ui/SafeAreaPanel.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

TEST(SafeAreaPanel, CoversExactlyTheSafeAreaAndFollowsARotationWithinAFrame) {
    TestApp app;
    Screen& screen = Screen::Get();
    screen.size = {2400, 1080};
    // Position, then size: the left anchor is 120 / 2400 = 0.05 and the right one (120 + 2280) /
    // 2400 = 1.
    screen.safeArea = {{120, 0}, {2280, 1080}};
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    SceneObject& object = canvas.AddChild("Safe");
    SafeAreaPanel& panel = object.Add<SafeAreaPanel>();
    const RectTransform& rect = *object.Get<RectTransform>();
    // No step has run yet, so the panel must have fitted itself as soon as it was added.
    EXPECT_EQ(rect.anchorMin, Vec2(0.05F, 0));
    EXPECT_EQ(rect.anchorMax, Vec2(1, 1));
    EXPECT_EQ(rect.OffsetMin(), Vec2(0));

    // The size and the safe area change together, as in a rotation, and one step has to be enough
    // to follow both.
    screen.size = {1080, 2400};
    screen.safeArea = {{0, 0}, {1080, 2400}};
    app.Step();
    EXPECT_EQ(rect.anchorMin, Vec2(0));
    EXPECT_EQ(rect.anchorMax, Vec2(1));
    EXPECT_EQ(panel.lastOrientation, ScreenOrientation::Portrait);
}

/// A 2560 x 1440 screen makes a canvas 1280 units wide at scale 2, so a 320 px banner's left edge is 640 - 160 = 480
/// units right of the centre. The row sits at the centre with one icon whose right edge is `edge` units right of it.
struct Row {
    explicit Row(float edge) {
        Screen::Get().size = {2560, 1440};
        SceneObject& root = SceneObject::Create("Canvas");
        root.Add<Canvas>();
        SceneObject& object = root.AddChild("Row");
        object.Add<RectTransform>().SetSize({0, 0});
        icon = &object.AddChild("Icon");
        RectTransform& iconRect = icon->Add<RectTransform>();
        iconRect.SetSize({40, 40});
        // The icon is 40 wide and placed by its centre, so half its width is taken off to bring
        // its right edge to `edge`.
        iconRect.anchoredPosition = {edge - 20, 0};
        handler = &object.Add<BannerOffsetHandler>();
        handler->OnToggleBanner(true);
    }
    float X() const { return handler->Object().Get<RectTransform>()->anchoredPosition.x; }

    SceneObject* icon = nullptr;
    BannerOffsetHandler* handler = nullptr;
};

TEST(BannerOffsetHandler, IconsThatWouldReachUnderTheBannerMoveLeftByTheOverlapAndTheMargin) {
    TestApp app;
    constexpr float BannerPixels = 320;
    // The banner's edge less the margin is at 460.
    const std::pair<float, float> cases[] = {{490, -30}, {460, 0}, {300, 0}};
    for (const auto& [edge, x] : cases) {
        Row row{edge};
        row.handler->FitBeside(BannerPixels);
        EXPECT_FLOAT_EQ(row.X(), x) << edge;
    }
}

TEST(BannerOffsetHandler, TheRowGoesBackWhenTheBannerGoesOrNoIconIsActive) {
    TestApp app;
    Row row{490};
    row.handler->FitBeside(320);
    ASSERT_FLOAT_EQ(row.X(), -30);
    row.handler->OnToggleBanner(false);
    EXPECT_FLOAT_EQ(row.X(), 0) << "at once";

    // Shifts the row a second time, so the zero below comes from the refit with no active icon and
    // not from the earlier toggle.
    row.handler->OnToggleBanner(true);
    row.handler->FitBeside(320);
    row.icon->SetActive(false);
    row.handler->FitBeside(320);
    EXPECT_FLOAT_EQ(row.X(), 0);
}

} // namespace
} // namespace Testing
