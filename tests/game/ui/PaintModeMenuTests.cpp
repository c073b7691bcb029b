/*
 * Opens the painting window inside a whole bare level and checks what it does to the drawing mode,
 * the player's inputs and its own controls; the colour scanner is then tested apart, in scenes of
 * its own. Opening the window starts a scan, and the window is shown only once that scan is over,
 * so the tests step the app between opening it and looking at it. Colour changes are made by
 * clicking buttons or by raising the controls' events directly, and read back from the drawing
 * mode, the hex text and the outlines.
 */
#include "content/PersistentRoot.h"
#include "content/levels/LevelMatch.h"
#include "content/screens/LevelScreens.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hider/HiderDrawingMode.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/ColorScanner.h"
#include "game/ui/ColorWheelInput.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/PaletteColorButtonRef.h"
#include "game/ui/SliderInput.h"
#include "game/ui/UIManager.h"
#include "support/engine/Matchers.h"
#include "support/engine/RenderScene.h"
#include "support/game/MatchScene.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using UI::PaintModeMenu;

/// A bare level with its whole interface, the painting window among it.
struct LevelWithWindow {
    // Declared first, so it is built before the other members and destroyed after them; the scene
    // that the raw pointers below point into is loaded while it lives.
    GameTestApp app{{.display = Display::Offscreen}};
    // Allocated up front and filled in when the scene is built, so it holds a real match only
    // after the constructor has loaded the level.
    std::shared_ptr<Content::LevelMatch> match = std::make_shared<Content::LevelMatch>();
    PaintModeMenu* window = nullptr;
    Vantro::HiderDrawingMode* drawing = nullptr;
    Halvorn::HalvornInputs* inputs = nullptr;

    LevelWithWindow() {
        auto settings = std::make_shared<const Vantro::GameSettings>(QuickSettings());
        // The builder keeps `this` and writes through it, so the struct has to stay where it was
        // constructed for as long as the scene list can run it.
        Scene::Get().SetSceneList({{"TestLevel", [this, settings] {
                                        Content::BuildPersistentRoot();
                                        Content::BuildSceneData();
                                        *match = Content::BuildLevelMatch(BareLayout(), settings);
                                        Content::BuildLevelUI();
                                    }}});
        Scene::Get().Load(0);
        app.Step(2);
        // Closed windows have inactive objects, so the search has to include those. If there is no
        // painting window, the pointer stays null, which the first test asserts against before
        // using it.
        for (UI::UIWindow* each : UI::UIManager::Instance()->Object().GetAllInChildren<UI::UIWindow>(Inactive::Include))
            if (auto* paint = dynamic_cast<PaintModeMenu*>(each))
                window = paint;
        SceneObject* hider = match->roles->hiderPlayer;
        drawing = hider->Get<Vantro::HiderDrawingMode>();
        inputs = hider->Get<Halvorn::HalvornInputs>();
    }

    void Open() { UI::UIManager::Instance()->OpenWindow<PaintModeMenu>(); }
    // Used to see that no canvas is left switched off after a scan, whether the scan finished or
    // was cut short. One disabled canvas is enough for false.
    bool AllCanvasesEnabled() const {
        for (Canvas* canvas : Scene::Get().FindAll<Canvas>())
            if (!canvas->IsEnabled())
                return false;
        return true;
    }
    // The visible colour sits on the child named "Face", not on the button's own object. Both the
    // child and its image have to exist, as neither is checked.
    Color ColorOf(Button* button) const { return button->Object().FindDescendant("Face")->Get<Image>()->color; }
    // Counts over the palette and the suggestions together, so a result of 1 also proves that no
    // button in the other row is still outlined.
    int OutlinedCount() const {
        int count = 0;
        for (auto* buttons : {&window->paletteButtons, &window->recommendedColorButtons})
            for (const Handle<Button>& button : *buttons)
                count += button->Object().FindDescendant("Outline")->IsActiveSelf() ? 1 : 0;
        return count;
    }
};

TEST(PaintModeMenu, ShowsAfterItsScanWithTheDrawingModeOn) {
    LevelWithWindow level;
    ASSERT_NE(level.window, nullptr);
    ASSERT_NE(level.drawing, nullptr);
    level.Open();
    // Opening has only begun the scan at this point: the window is not visible until a frame has
    // passed.
    EXPECT_FALSE(level.window->IsShown());
    EXPECT_TRUE(level.window->IsScanning());
    // A second request to show while the scan is running must not upset it; the window still
    // appears after the next step.
    level.window->Show();
    level.app.Step();
    EXPECT_TRUE(level.window->IsShown());
    EXPECT_TRUE(level.AllCanvasesEnabled());
    EXPECT_TRUE(level.drawing->isDrawingModeActive);
    EXPECT_TRUE(level.inputs->disableMovement);
    EXPECT_EQ(level.drawing->currentBrushSize, 5);
    // Sizes 1 to 20 lie on 19 equal steps of the slider, so size 5 sits at (5 - 1) / 19, about
    // 0.21.
    EXPECT_NEAR(level.window->brushSizeSlider->Value(), 4.0F / 19, 1e-5F);
    // The body is white, so the white palette button is outlined.
    EXPECT_EQ(level.OutlinedCount(), 1);
    EXPECT_TRUE(level.window->paletteButtons[0]->Object().FindDescendant("Outline")->IsActiveSelf());

    // Closing has to undo both effects of opening, or the player would be left drawing and unable
    // to move.
    UI::UIManager::Instance()->CloseCurrentWindow();
    level.app.Step();
    EXPECT_FALSE(level.drawing->isDrawingModeActive);
    EXPECT_FALSE(level.inputs->disableMovement);
}

// Closing in mid-scan must cancel the pending show as well. Otherwise the window would appear a
// frame later with nothing on the stack to close it, and the player's movement would be blocked.
TEST(PaintModeMenu, StaysClosedWhenClosedDuringItsScan) {
    LevelWithWindow level;
    level.Open();
    ASSERT_TRUE(level.window->IsScanning());
    UI::UIManager::Instance()->CloseCurrentWindow();
    // One step is enough for an undisturbed scan to show the window, so three would reveal one
    // that had carried on after the close.
    level.app.Step(3);
    EXPECT_FALSE(level.window->IsShown());
    EXPECT_FALSE(level.window->IsScanning());
    EXPECT_FALSE(level.drawing->isDrawingModeActive);
    EXPECT_FALSE(level.inputs->disableMovement);
    EXPECT_TRUE(level.AllCanvasesEnabled());

    // The window can be opened again afterwards.
    level.Open();
    level.app.Step();
    EXPECT_TRUE(level.window->IsShown());
}

TEST(PaintModeMenu, SetsTheBrushFromButtonsWheelAndSlider) {
    LevelWithWindow level;
    level.Open();
    level.app.Step();
    PaintModeMenu& window = *level.window;

    // Entry 9 is cyan. The count stays at 1 because the outline moves from the earlier button to
    // the clicked one.
    window.paletteButtons[9]->Click();
    EXPECT_EQ(window.hexText->text, "#00FFFF");
    EXPECT_EQ(level.drawing->currentBrushColor, (Color{0, 1, 1}));
    EXPECT_EQ(level.OutlinedCount(), 1);
    window.paletteButtons[1]->Click();
    EXPECT_EQ(window.hexText->text, "#000000");

    struct Case {
        float slider;
        int brush;
    };
    // The size is 1 plus 19 times the slider, held within 1 to 20: 0.5 gives 10.5, which comes out
    // as 10 and not 11, while -3 and 7 end at the limits.
    for (const Case& each : {Case{0, 1}, Case{1, 20}, Case{0.5F, 10}, Case{-3, 1}, Case{7, 20}})
        EXPECT_EQ(window.BrushSizeFor(each.slider), each.brush) << each.slider;

    // Brightness keeps the pipette on; the wheel ends it. The hint tells what a press does meanwhile.
    const std::string brushHint = window.hintText->text;
    window.pipetteButton->Click();
    EXPECT_TRUE(level.drawing->isPipetteMode);
    EXPECT_NE(window.hintText->text, brushHint);
    // Raising the event stands in for a drag. The brightness of 0.5 is remembered, and the wheel's
    // colour below is built with it.
    window.brightnessSlider->OnValueChanged.Raise(0.5F);
    EXPECT_TRUE(level.drawing->isPipetteMode);
    EXPECT_EQ(level.OutlinedCount(), 0);
    window.colorWheel->OnColorChanged.Raise(0.5F, 1);
    EXPECT_FALSE(level.drawing->isPipetteMode);
    EXPECT_EQ(window.hintText->text, brushHint);
    // Hue 0.5 at full saturation is cyan, (0, 1, 1); the brightness of 0.5 set earlier halves it
    // to (0, 0.5, 0.5).
    EXPECT_THAT(level.drawing->currentBrushColor, IsNearColor(Color{0, 0.5F, 0.5F}, 0.01F));

    // A picked colour outlines nothing, even a palette colour; reopening does. The pipette's cursor and the brush
    // preview show it.
    level.drawing->OnColorPicked.Raise(Colors::Red);
    EXPECT_EQ(level.OutlinedCount(), 0);
    EXPECT_EQ(window.hexText->text, "#FF0000");
    EXPECT_EQ(window.brushPreviewImage->color, Colors::Red);
    EXPECT_EQ(window.pipetteCursor->Object().FindDescendant("Face")->Get<Image>()->color, Colors::Red);
    // Opening again compares the current colour with the palette: red matches entry 4, which gets
    // the outline that the pick itself did not give it.
    UI::UIManager::Instance()->CloseCurrentWindow();
    level.Open();
    level.app.Step();
    EXPECT_TRUE(window.paletteButtons[4]->Object().FindDescendant("Outline")->IsActiveSelf());
}

TEST(PaintModeMenu, SuggestsTheScannedColoursAndShadesOfTheFirst) {
    LevelWithWindow level;
    level.Open();
    level.app.Step();
    PaintModeMenu& window = *level.window;
    // A hue this close to 1 makes the shades wrap round, so the test also covers the step past the
    // end of the hue circle.
    const Color first = Color::FromHsv({0.95F, 0.8F, 0.9F});
    window.FillRecommended({first, Colors::Blue});
    ASSERT_EQ(window.recommendedColorButtons.size(), 5U);
    EXPECT_EQ(level.ColorOf(window.recommendedColorButtons[1]), Colors::Blue);
    // Two scanned colours take buttons 0 and 1; the other three are filled with turns of the first
    // hue. Button 2 gets 0.95 + 0.10 = 1.05, which wraps to 0.05, and buttons 3 and 4 get 0.10 and
    // 0.15.
    for (int i = 2; i < 5; ++i) {
        const Hsv shade = level.ColorOf(window.recommendedColorButtons[i]).ToHsv();
        EXPECT_NEAR(shade.hue, std::fmod(0.95F + 0.05F * float(i), 1.0F), 1e-3F);
    }
    // With no colours there is nothing to derive shades from, so even the first button is hidden
    // instead of keeping its old colour.
    window.FillRecommended({});
    EXPECT_FALSE(window.recommendedColorButtons[0]->Object().IsActiveSelf());
}

TEST(ColorScanner, FindsDistinctColoursInTheMiddleOfTheScreen) {
    TestApp app;
    SceneObject& object = SceneObject::Create("Scanner");
    auto& scanner = object.Add<Vantro::ColorScanner>();
    // The region is centred and takes 30% of each side: 1280 gives 384 with (1280 - 384) / 2 = 448
    // to its left, and 720 gives 216 with 252 beyond it.
    EXPECT_EQ(scanner.Region({1280, 720}), (PixelRect{448, 252, 384, 216}));
    // However large the radius, the region stops at the bitmap's edges; at zero it still keeps one
    // pixel, so there is something to read.
    scanner.screenScanRadius = 7;
    EXPECT_EQ(scanner.Region({3, 2}), (PixelRect{0, 0, 3, 2}));
    scanner.screenScanRadius = 0;
    EXPECT_EQ(scanner.Region({3, 2}), (PixelRect{1, 0, 1, 1}));

    EXPECT_EQ(scanner.DistinctColors(Bitmap{50, 40, Colors::Green}).size(), 1U);
    // Both colours cover 32 of the 64 rows, so neither outweighs the other; the one in the
    // lower-numbered rows is expected first.
    Bitmap halves(64, 64, Colors::Red);
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            halves.At(x, y) = Colors::Blue.ToBytes();
    const std::vector<Color> found = scanner.DistinctColors(halves);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0], Colors::Red);
    EXPECT_EQ(found[1], Colors::Blue);
    EXPECT_TRUE(scanner.DistinctColors(Bitmap{}).empty());
}

TEST(ColorScanner, LeavesOutThePlayersOwnBody) {
    TestApp app{{.display = Display::Offscreen}};
    // The scan reads rendered pixels, so this test needs frames to be drawn, unlike the bitmap
    // test above.
    app.App().drawsFrames = true;
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetTag(std::string{Camera::MainTag});
    camera.SetPosition({0, 0, -5});
    camera.Add<Camera>();
    // Unlit, so the wall's green reaches the picture unshaded and can be compared with almost no
    // tolerance. It lies behind the body and reaches far past it.
    AddBox({0, 0, 5}, {40, 40, 0.1F}, {.shader = Shader::Unlit, .color = Colors::Green});
    // The body fills the middle of the screen, as the hider's does when the window opens.
    MeshRenderer& body = AddBox({0, 0, 0}, {3, 3, 0.1F}, {.shader = Shader::Unlit, .color = Colors::White}, "Body");
    body.Object().SetLayer(Layer::Player);
    auto& scanner = SceneObject::Create("Scanner").Add<Vantro::ColorScanner>();
    // The optional tells a callback that never came from one that brought no colours.
    std::optional<std::vector<Color>> found;
    scanner.StartRoutine(scanner.Scan([&](std::vector<Color> colors) { found = std::move(colors); }));
    // Only the view leaves it out: the body itself stays on for whatever else looks at it meanwhile.
    EXPECT_TRUE(body.IsEnabled());
    // The mask has changed before any step: starting the routine already runs it up to its first
    // wait.
    EXPECT_FALSE(Camera::Main()->cullingMask.Contains(Layer::Player));
    app.Step(2);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1U);
    EXPECT_NEAR(found->front().g, 1, 0.01F);
    EXPECT_LT(found->front().r, 0.01F);
    // The scan has to give the layer back when it ends, or the player's body would stay invisible
    // in the main view.
    EXPECT_EQ(Camera::Main()->cullingMask, LayerMask::All());
}

} // namespace
} // namespace Testing
