/*
 * Sends mouse events to the colour wheel and the two sliders and checks the values they raise and
 * where they put their handles. Each test builds a Stage, hooks the marker up as the control's
 * cursor or handle, subscribes to its event, and then presses, drags and releases at offsets from
 * the middle of the screen. Those offsets are in the same units as the control's size, so the
 * expected values can be worked out directly from the geometry. Values written from code must move
 * the handle without raising the event.
 */
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ColorWheelInput.h"
#include "game/ui/SliderInput.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using UI::ColorWheelInput;
using UI::HorizontalSliderInput;

/// A control of `size` in the middle of a 1280 x 720 screen canvas, hit by pointers, with a child marker.
template <class Control>
struct Stage {
    Handle<RectTransform> rect;
    Handle<RectTransform> marker;
    Handle<Control> control;

    // The canvas stays inactive until everything is attached, so the control wakes with its
    // rectangle, image and marker all present.
    explicit Stage(Vec2 size) {
        SceneObject& canvas = SceneObject::CreateInactive("Canvas");
        canvas.Add<Canvas>();
        canvas.Add<RectTransform>();
        SceneObject& object = canvas.AddChild("Control");
        rect = object.Add<RectTransform>();
        rect->sizeDelta = size;
        // The image is what the pointer hits; without a raycast target the presses would go past
        // the control.
        object.Add<Image>().raycastTarget = true;
        marker = object.AddChild("Marker").Add<RectTransform>();
        control = object.Add<Control>();
        canvas.SetActive(true);
    }

    /// A press at `offset` from the screen's centre, then a drag to `dragTo`, as the mouse does it.
    static void Press(TestApp& app, Vec2 offset) {
        // The move goes in before the button, so the press lands at the new position; one step
        // then handles both. The offset is added to (640, 360), the centre of the screen.
        Input& input = Input::Get();
        input.Push(InputEvents::MouseMoved{.position = Vec2{640, 360} + offset});
        input.Push(InputEvents::KeyChanged{.key = Key::MouseLeft, .isDown = true});
        app.Step();
    }
    static void DragTo(TestApp& app, Vec2 offset) {
        // The delta is a fixed token and not the distance travelled, so the expected results have
        // to come from the position alone.
        Input::Get().Push(InputEvents::MouseMoved{.position = Vec2{640, 360} + offset, .delta = {1, 0}});
        app.Step();
    }
    static void Release(TestApp& app) {
        Input::Get().Push(InputEvents::KeyChanged{.key = Key::MouseLeft, .isDown = false});
        app.Step();
    }
};

TEST(ColorWheelInput, TurnsAPressIntoHueAndSaturation) {
    TestApp app({.display = Display::Offscreen});
    Stage<ColorWheelInput> stage({200, 200});
    stage.control->cursorRect = stage.marker;
    // Declared ahead of the subscription, whose callback refers to it, so the list is destroyed
    // after the subscription.
    std::vector<Vec2> colours;
    const Subscription listening = stage.control->OnColorChanged.Subscribe(
        [&](float hue, float saturation) { colours.emplace_back(hue, saturation); });

    // The wheel is 200 across, so its radius is 100. Straight up is 90 of 360 degrees, hue 0.25,
    // and 50 of 100 units out is saturation 0.5.
    Stage<ColorWheelInput>::Press(app, {0, 50});
    ASSERT_EQ(colours.size(), 1U);
    EXPECT_THAT(colours[0], IsNear(Vec2(0.25F, 0.5F), 1e-3F));
    EXPECT_THAT(stage.marker->LocalPosition(), IsNear(Vec2(0, 50), 0.01F));

    // Beyond the rim the cursor stays on it, at the pressed angle.
    Stage<ColorWheelInput>::DragTo(app, {-300, 0});
    ASSERT_EQ(colours.size(), 2U);
    EXPECT_THAT(colours[1], IsNear(Vec2(0.5F, 1), 1e-3F));
    EXPECT_THAT(stage.marker->LocalPosition(), IsNear(Vec2(-100, 0), 0.01F));

    // The centre has no angle of its own, so hue 0 is expected there along with saturation 0.
    Stage<ColorWheelInput>::DragTo(app, {0, 0});
    EXPECT_THAT(colours.back(), IsNear(Vec2(0, 0), 1e-5F));
    Stage<ColorWheelInput>::Release(app);

    // Placing the cursor from code is for showing a colour that is already set, so it must not
    // raise the event. Hue 0.75 is 270 degrees, straight down.
    const std::size_t raised = colours.size();
    stage.control->SetCursorFromHueSaturation(0.75F, 0.5F);
    EXPECT_THAT(stage.marker->LocalPosition(), IsNear(Vec2(0, -50), 0.01F));
    EXPECT_EQ(colours.size(), raised);
}

TEST(HorizontalSliderInput, PressesPastEitherEndClampAndTheFillFollows) {
    TestApp app({.display = Display::Offscreen});
    // The control takes presses on a strip wider than its track, as a finger-friendly slider does.
    Stage<HorizontalSliderInput> stage({400, 40});
    HorizontalSliderInput& slider = *stage.control;
    SceneObject& track = stage.rect->Object().AddChild("Track");
    // The track spans -100 to 100 around the centre, while the control that takes the presses
    // spans -200 to 200.
    track.Add<RectTransform>().SetSize({200, 20});
    slider.backgroundRect = *track.Get<RectTransform>();
    slider.handleRect = stage.marker;
    SceneObject& fillObject = track.AddChild("Fill");
    RectTransform& fill = fillObject.Add<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    // Offsets on both axes, so the check further down can tell that the slider clears the
    // horizontal ones and leaves the vertical ones alone.
    fill.SetOffsets({4, 2}, {-4, -2});
    slider.fillRect = fill;
    std::vector<float> values;
    const Subscription listening = slider.OnValueChanged.Subscribe([&](float value) { values.push_back(value); });

    // Left of the track but still on the control gives 0; then (50 + 100) / 200 = 0.75; then 400,
    // beyond the control itself, gives 1 because the drag goes on outside it.
    Stage<HorizontalSliderInput>::Press(app, {-150, 0});
    Stage<HorizontalSliderInput>::DragTo(app, {50, 0});
    Stage<HorizontalSliderInput>::DragTo(app, {400, 0});
    Stage<HorizontalSliderInput>::Release(app);
    ASSERT_THAT(values, testing::ElementsAre(0, testing::FloatEq(0.75F), 1));
    EXPECT_THAT(stage.marker->LocalPosition(), IsNear(Vec2(100, 0), 0.01F));
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
    EXPECT_EQ(fill.OffsetMin(), Vec2(0, 2)) << "only the x offsets are zeroed";
    EXPECT_EQ(fill.OffsetMax(), Vec2(0, -2));

    // Values from code are clamped too. At 0.25 the handle sits a quarter of the way along, at
    // -100 + 50 = -50.
    slider.SetValue(1.7F);
    EXPECT_EQ(slider.Value(), 1);
    slider.SetValue(0.25F);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25F);
    EXPECT_THAT(stage.marker->LocalPosition(), IsNear(Vec2(-50, 0), 0.01F));
    EXPECT_EQ(values.size(), 3U) << "writing the value raises nothing";

    // With a filled image the slider writes the fill amount instead of stretching the rectangle,
    // so the anchor keeps the 0.25 from the earlier call.
    Image& filled = fillObject.Add<Image>();
    filled.type = Image::Type::Filled;
    slider.SetValue(0.6F);
    EXPECT_FLOAT_EQ(filled.fillAmount, 0.6F);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25F);
}

TEST(BrightnessSliderInput, MeasuresFromTheTracksBottomEdge) {
    TestApp app({.display = Display::Offscreen});
    Stage<UI::BrightnessSliderInput> stage({20, 200});
    // Changed after the control has woken, so the press has to be measured against the rectangle
    // as it is then.
    stage.rect->pivot = {0.5F, 0};
    stage.control->handleRect = stage.marker;
    EXPECT_EQ(stage.control->Value(), 1);
    std::vector<float> values;
    const Subscription listening =
        stage.control->OnValueChanged.Subscribe([&](float value) { values.push_back(value); });

    // With the pivot at the bottom, the track runs from the centre of the screen upward.
    Stage<UI::BrightnessSliderInput>::Press(app, {0, 50});
    Stage<UI::BrightnessSliderInput>::Release(app);
    ASSERT_THAT(values, testing::ElementsAre(testing::FloatEq(0.25F)));
    EXPECT_THAT(stage.marker->LocalPosition(), IsNear(Vec2(0, 50), 0.01F));
}

} // namespace
} // namespace Testing
