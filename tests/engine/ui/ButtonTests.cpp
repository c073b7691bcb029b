/*
 * Drives buttons with synthetic key, mouse and finger input and compares click counts, selection
 * and drawn colours. AddButton ties a button to a counter that the fixture owns, so a test can
 * tell which of several buttons took an input. Pointer events are queued and take effect in a
 * frame, so the tests step the app before they look at the result. The selection is read back from
 * the UI system, and colours from the vertices it collects for drawing.
 */
#include "UiFixture.h"

namespace Testing {
namespace {

using Phase = InputEvents::FingerChanged::Phase;

/// A button whose clicks are counted.
struct CountedButton {
    Button& button;
    int clicks = 0;
};

class ButtonTest : public UiTest {
protected:
    // Held by pointer because the click handlers keep a reference to the counter: growing the
    // vector moves the pointers but leaves the counters where they are.
    std::vector<std::unique_ptr<CountedButton>> buttons;

    CountedButton& AddButton(std::string name, Vec2 position, SceneObject* parent = nullptr) {
        Button& button = AddPanel(std::move(name), position, {100, 60}, parent).Add<Button>();
        auto& counted = *buttons.emplace_back(std::make_unique<CountedButton>(CountedButton{button}));
        // The handler captures the heap object, not the vector's slot. The subscription is handed
        // to the button, so the caller has nothing to hold on to.
        button.Keep(button.OnClick.Subscribe([&counted] { ++counted.clicks; }));
        return counted;
    }
};

struct HiddenCase {
    const char* name;
    // Takes both the button and its canvas, since some cases act on the one and some on the other.
    std::function<void(Button&, Canvas&)> hide;
};

class ShortcutWhileHidden : public ButtonTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(ShortcutWhileHidden, DoesNotClick) {
    CountedButton& play = AddButton("play", {100, 100});
    play.button.shortcuts = {Key::Enter, Key::PadStart};
    // Proves that the shortcut works while the button is usable. Without this first click, an
    // unchanged count further down would also pass for a shortcut that was never wired up.
    Tap(Key::Enter);
    ASSERT_EQ(play.clicks, 1);

    GetParam().hide(play.button, canvas);
    Tap(Key::Enter);
    Tap(Key::PadStart);
    EXPECT_EQ(play.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ShortcutWhileHidden,
    ::testing::Values(HiddenCase{"Inactive", [](Button& b, Canvas&) { b.Object().SetActive(false); }},
                      HiddenCase{"Disabled", [](Button& b, Canvas&) { b.SetEnabled(false); }},
                      HiddenCase{"NotInteractable", [](Button& b, Canvas&) { b.interactable = false; }},
                      HiddenCase{"CanvasOff", [](Button&, Canvas& c) { c.SetEnabled(false); }},
                      HiddenCase{"FadedOut", [](Button&, Canvas& c) { c.Object().Add<CanvasGroup>().alpha = 0; }},
                      HiddenCase{"GroupNotInteractable",
                                 [](Button&, Canvas& c) { c.Object().Add<CanvasGroup>().interactable = false; }},
                      HiddenCase{"UnderAModal",
                                 [](Button&, Canvas&) {
                                     // Created inactive so that the canvas is already modal at the
                                     // moment it becomes active.
                                     SceneObject& popup = SceneObject::CreateInactive("popup");
                                     popup.Add<Canvas>().isModal = true;
                                     popup.SetActive(true);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TheTopmostButtonTakesAShortcutKey) {
    CountedButton& below = AddButton("below", {100, 100});
    // Same place and same size as the first button; being added later puts it on top.
    CountedButton& above = AddButton("above", {100, 100});
    below.button.shortcuts = above.button.shortcuts = {Key::Escape};
    Tap(Key::Escape);
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
}

TEST_F(ButtonTest, TheDpadMovesTheSelectionWithinTheWindowAndAClicks) {
    SceneObject& window = canvas.Object().AddChild("window");
    window.Add<RectTransform>().Stretch();
    CountedButton& topLeft = AddButton("top left", {100, 400}, &window);
    CountedButton& topRight = AddButton("top right", {400, 400}, &window);
    CountedButton& bottomLeft = AddButton("bottom left", {100, 100}, &window);
    CountedButton& bottomRight = AddButton("bottom right", {400, 100}, &window);
    CountedButton& outside = AddButton("outside", {700, 400});
    // Leaves a gap in the two-by-two grid, which the PadLeft press from the bottom right runs
    // into.
    bottomLeft.button.interactable = false;

    // Without a window the d-pad belongs to the game.
    Tap(Key::PadRight);
    EXPECT_EQ(UISystem::Get().Selected(), nullptr);

    UISystem::Get().SetSelectionScope(&window);
    // With nothing selected yet, a direction key chooses a starting button instead of moving.
    Tap(Key::PadDown);
    EXPECT_EQ(UISystem::Get().Selected(), &topLeft.button) << "the first press picks the top-left button";
    EXPECT_EQ(topLeft.button.CurrentState(), Button::State::Selected);
    Tap(Key::PadRight);
    EXPECT_EQ(UISystem::Get().Selected(), &topRight.button);
    Tap(Key::PadRight);
    EXPECT_EQ(UISystem::Get().Selected(), &topRight.button) << "the outside button is not in the window";
    // Down goes from (400, 400) to (400, 100). Left would then reach the button at (100, 100), but
    // that one is not interactable, so the selection stays put.
    Tap(Key::PadDown);
    Tap(Key::PadLeft);
    EXPECT_EQ(UISystem::Get().Selected(), &bottomRight.button) << "a disabled button is passed over";
    Tap(Key::PadA);
    EXPECT_EQ(bottomRight.clicks, 1);
    EXPECT_EQ(topLeft.clicks + topRight.clicks + outside.clicks, 0);

    // A selected button that hides loses the selection.
    bottomRight.button.Object().SetActive(false);
    // The selection is dropped during a frame, not by SetActive itself.
    app.Step();
    EXPECT_EQ(UISystem::Get().Selected(), nullptr);
}

TEST_F(ButtonTest, StatesShowWithoutTouchingTheColour) {
    CountedButton& counted = AddButton("button", {100, 100});
    Image& image = *counted.button.Object().Get<Image>();
    image.color = Colors::Red;
    // Reads the colour that would be drawn, tint included, from the first vertex. That vertex
    // belongs to the button because nothing else is on the canvas, and at() throws if nothing was
    // drawn.
    const auto drawnColor = [&] {
        FrameOverlays overlays;
        UISystem::Get().CollectOverlays(overlays);
        return Color::FromBytes(overlays.screen.vertices.at(0).color);
    };
    const Color normal = drawnColor();

    // The centre of the button: 100 + 100 / 2 and 100 + 60 / 2.
    MouseTo({150, 130});
    app.Step();
    EXPECT_EQ(counted.button.CurrentState(), Button::State::Hovered);
    Press(Key::MouseLeft, true);
    app.Step();
    EXPECT_EQ(counted.button.CurrentState(), Button::State::Pressed);
    const Color pressed = drawnColor();
    EXPECT_LT(pressed.r, normal.r);
    Press(Key::MouseLeft, false);
    app.Step();
    EXPECT_EQ(counted.clicks, 1);

    counted.button.interactable = false;
    // No step is needed here: the state follows the flag at once.
    EXPECT_EQ(counted.button.CurrentState(), Button::State::Disabled);
    EXPECT_LT(drawnColor().a, normal.a);
    EXPECT_EQ(image.color, Colors::Red);
    // A disabled button takes the press and does nothing with it.
    Finger(1, Phase::Down, {150, 130});
    app.Step();
    Finger(1, Phase::Up, {150, 130});
    app.Step();
    EXPECT_EQ(counted.clicks, 1);
}

} // namespace
} // namespace Testing
