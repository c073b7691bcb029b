/*
 * Follows pointers from the device events to the objects that receive them. Probe makes an object
 * write its events to a trace as name, event and pointer id, and TakeTrace returns what has
 * gathered and empties it, so a check sees just what happened since the last one. Events pushed to
 * the devices reach the UI in the next step. Modal canvases, groups, raycast filters and scroll
 * views each change who receives a press, and the tests look at the trace, click counts or
 * geometry to see it.
 */
#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "support/engine/Matchers.h"

namespace Testing {
namespace {

using Phase = InputEvents::FingerChanged::Phase;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST_F(UiTest, EachPointerKeepsToTheObjectItPressed) {
    SceneObject& left = AddPanel("left", {100, 100}, {200, 200});
    SceneObject& right = AddPanel("right", {400, 100}, {200, 200});
    SceneObject& top = AddPanel("top", {100, 400}, {200, 200});
    Probe(left);
    Probe(right);
    Probe(top);

    // Two fingers and the mouse go down in one frame; touch ids count from 1.
    Finger(70, Phase::Down, {150, 150});
    Finger(90, Phase::Down, {450, 150});
    MouseTo({150, 450});
    app.Step();
    // The mouse was moved a frame earlier, so the press finds it already over the top panel.
    Press(Key::MouseLeft, true);
    app.Step();
    // Compared without order, since the test does not fix which pointer is handled first within a
    // frame.
    EXPECT_THAT(TakeTrace(), UnorderedElementsAre("left down 1", "right down 2", "top down 0"));

    // The first finger slides over to the right panel: its drag and release stay with the left one, without a click.
    Finger(70, Phase::Moved, {460, 160});
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("left drag 1"));
    Finger(70, Phase::Up, {460, 160});
    // Five units from where it went down and still on the right panel, so this one does click.
    Finger(90, Phase::Up, {455, 150});
    Press(Key::MouseLeft, false);
    app.Step();
    EXPECT_THAT(TakeTrace(),
                UnorderedElementsAre("top up 0", "top click 0", "left up 1", "right up 2", "right click 2"));
}

TEST_F(UiTest, LosingTheFocusLetsGoOfEveryPointerWithoutAClick) {
    Probe(AddPanel("panel", {100, 100}, {200, 200}));
    MouseTo({150, 150});
    Finger(1, Phase::Down, {160, 160});
    app.Step();
    Press(Key::MouseLeft, true);
    app.Step();
    Devices().Push(InputEvents::FocusLost{});
    app.Step();
    EXPECT_THAT(TakeTrace(), UnorderedElementsAre("panel down 1", "panel down 0", "panel up 1", "panel up 0"));
    // Another frame must add nothing: the pointers were released once and for all.
    app.Step();
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST_F(UiTest, APressGoesToTheNearestHandlerAboveTheTopmostHit) {
    SceneObject& card = AddPanel("card", {100, 100}, {300, 300});
    Probe(card);
    // Covers 150 to 250 on both axes, so the touch at (200, 200) hits the icon. It has no handler
    // of its own and the press climbs to the card.
    AddPanel("icon", {50, 50}, {100, 100}, &card);
    // Drawn later and so on top, but it lets pointers through.
    AddPanel("glass", {0, 0}, {1280, 720}).Get<Image>()->raycastTarget = false;
    SceneObject& beside = AddPanel("beside", {600, 100}, {100, 100});
    Probe(beside);

    Finger(1, Phase::Down, {200, 200});
    app.Step();
    Finger(1, Phase::Up, {200, 200});
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("card down 1", "card up 1", "card click 1"));

    // A release away from the object that took the press is no click.
    Finger(2, Phase::Down, {200, 200});
    app.Step();
    // This point is on the other probed panel, which gets no event either, because the release
    // belongs to the card.
    Finger(2, Phase::Up, {650, 150});
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("card down 2", "card up 2"));
}

TEST_F(UiTest, CanvasGroupsFadeBlockAndSwitchOffInput) {
    SceneObject& under = AddPanel("under", {0, 0}, {1280, 720});
    Probe(under);
    SceneObject& over = AddPanel("over", {100, 100}, {200, 200});
    Probe(over);
    auto& group = over.Add<CanvasGroup>();

    const auto tap = [&] {
        Finger(1, Phase::Down, {150, 150});
        app.Step();
        Finger(1, Phase::Up, {150, 150});
        app.Step();
        return TakeTrace();
    };
    // The panel is still the topmost hit, so the press ends there instead of falling through to
    // the one below.
    group.interactable = false;
    EXPECT_THAT(tap(), IsEmpty()) << "still blocks, but takes nothing";
    group.blocksRaycasts = false;
    // The pointer id is 2 although the device finger is 1 both times: the tap before this one used
    // up the first id.
    EXPECT_THAT(tap(), ElementsAre("under down 2", "under up 2", "under click 2"));

    group.alpha = 0.5F;
    group.blocksRaycasts = true;
    FrameOverlays overlays;
    UISystem::Get().CollectOverlays(overlays);
    // Two panels of four vertices, the lower one first, so index 4 is the first vertex inside the
    // group. Half of 255 rounds up to 128.
    ASSERT_EQ(overlays.screen.vertices.size(), 8U);
    EXPECT_EQ(overlays.screen.vertices[0].color.a, 255);
    EXPECT_EQ(overlays.screen.vertices[4].color.a, 128);
}

/// Lets pointers through the left half of its rectangle.
class RightHalfOnly final : public Component, public RaycastFilter {
public:
    // For the panel below, which covers x 100 to 300, the limit is 200: a pointer at 150 passes
    // through and one at 250 hits.
    bool IsRaycastLocationValid(Vec2 screenPoint) const override {
        return screenPoint.x >= Object().Get<RectTransform>()->ScreenRect().Center().x;
    }
};

TEST_F(UiTest, PointerOverUiHonoursRaycastFilters) {
    SceneObject& panel = AddPanel("panel", {100, 100}, {200, 100});
    panel.Add<RightHalfOnly>();
    EXPECT_FALSE(UISystem::Get().IsPointerOverUI());

    MouseTo({150, 150});
    app.Step();
    EXPECT_FALSE(UISystem::Get().IsPointerOverUI());
    MouseTo({250, 150});
    app.Step();
    EXPECT_TRUE(UISystem::Get().IsPointerOverUI());
    EXPECT_EQ(UISystem::Get().Raycast({250, 150}), panel.Get<Graphic>());

    // A finger counts as well as the mouse, and a disabled filter lets everything hit.
    MouseTo({700, 700});
    Finger(5, Phase::Down, {120, 150});
    app.Step();
    EXPECT_FALSE(UISystem::Get().IsPointerOverUI());
    panel.Get<RightHalfOnly>()->SetEnabled(false);
    app.Step();
    EXPECT_TRUE(UISystem::Get().IsPointerOverUI());
}

TEST_F(UiTest, AModalCanvasHoldsTheCursorFreeAndBlocksWhatIsUnderIt) {
    SceneObject& under = AddPanel("under", {100, 100}, {200, 200});
    Probe(under);
    under.Add<Button>().shortcuts = {Key::Escape};
    int underClicks = 0;
    under.Get<Button>()->Keep(under.Get<Button>()->OnClick.Subscribe([&] { ++underClicks; }));
    // The wish to lock the cursor is set once and stays set. The modal canvas merely overrides it,
    // so capture comes back by itself after the form closes.
    Devices().cursorLocked = true;

    // Kept inactive until it is fully set up, so that it goes live already modal and in its
    // sorting place.
    SceneObject& overlay = SceneObject::CreateInactive("consent");
    auto& modal = overlay.Add<Canvas>();
    modal.isModal = true;
    modal.sortingOrder = 10;
    // Its form covers only the middle of the screen; the panel below still gets nothing.
    auto& form = overlay.AddChild("form").Add<Image>();
    form.raycastTarget = true;
    form.Object().Add<RectTransform>().sizeDelta = {300, 200};
    auto& close = form.Object().Add<Button>();
    // The same key as the button below, so one tap shows which of the two gets it.
    close.shortcuts = {Key::Escape};
    Bind(close.OnClick, modal, &Canvas::Destroy);
    overlay.SetActive(true);

    EXPECT_TRUE(Devices().IsModal());
    EXPECT_FALSE(Devices().IsCursorCaptured());
    Finger(1, Phase::Down, {150, 150});
    app.Step();
    Finger(1, Phase::Up, {150, 150});
    app.Step();
    EXPECT_THAT(TakeTrace(), IsEmpty());

    // Escape closes the form and does nothing to what lies below.
    Tap(Key::Escape);
    EXPECT_EQ(underClicks, 0);
    EXPECT_FALSE(Devices().IsModal());
    EXPECT_TRUE(Devices().IsCursorCaptured());
    Finger(2, Phase::Down, {150, 150});
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("under down 2"));
}

TEST_F(UiTest, ADragThatStartsOnAButtonScrollsItsListAndClipsIt) {
    SceneObject& view = AddPanel("view", {100, 100}, {300, 200});
    auto& scroll = view.Add<ScrollView>();
    SceneObject& list = view.AddChild("list");
    auto& content = list.Add<RectTransform>();
    // Pinned by its top-left corner, the list starts at the top of the view, and a positive y
    // offset moves it up to reveal what lies lower.
    content.anchorMin = content.anchorMax = content.pivot = {0, 1};
    content.sizeDelta = {300, 600};
    scroll.content = &content;
    // Hangs from the top of the list, covering y 200 to 300 on screen, so the finger lands in its
    // middle.
    SceneObject& item = AddPanel("item", {0, -100}, {300, 100}, &list);
    item.Get<RectTransform>()->anchorMin = item.Get<RectTransform>()->anchorMax = {0, 1};
    auto& button = item.Add<Button>();
    int clicks = 0;
    button.Keep(button.OnClick.Subscribe([&] { ++clicks; }));

    Finger(1, Phase::Down, {200, 250});
    app.Step();
    EXPECT_EQ(button.CurrentState(), Button::State::Pressed);
    // The finger goes up 30 and then 50. The offset ends at 80, so the distance covered before the
    // drag was recognised is not lost.
    Finger(1, Phase::Moved, {200, 280});
    app.Step();
    Finger(1, Phase::Moved, {200, 330});
    app.Step();
    Finger(1, Phase::Up, {200, 330});
    app.Step();
    EXPECT_EQ(clicks, 0);
    // Once the list takes over the drag, the button lets go of its pressed look and the release
    // counts as no click.
    EXPECT_EQ(button.CurrentState(), Button::State::Normal);
    EXPECT_THAT(content.anchoredPosition, IsNear(Vec2{0, 80}, 1e-3F)) << "both moves, after the threshold";

    // The wheel scrolls, and the list never leaves the view.
    MouseTo({200, 200});
    app.Step();
    // Far more than the list can move. The offset stops at 600 - 200 = 400, where the bottom of
    // the list meets the bottom of the view.
    Devices().Push(InputEvents::WheelTurned{-100});
    app.Step();
    EXPECT_THAT(content.anchoredPosition, IsNear(Vec2{0, 400}, 1e-3F));

    FrameOverlays overlays;
    UISystem::Get().CollectOverlays(overlays);
    // The view's own panel is drawn without a clip, and its contents need a batch of their own to
    // carry the view's rectangle.
    ASSERT_EQ(overlays.screen.batches.size(), 2U);
    EXPECT_FALSE(overlays.screen.batches[0].clip);
    EXPECT_EQ(overlays.screen.batches[1].clip, (PixelRect{100, 100, 300, 200}));
}

} // namespace
} // namespace Testing
