/*
 * Plays finger and mouse events on an offscreen canvas and checks what the on-screen controls make
 * of them. A pushed event goes to the control under the finger, which reports to the bridge, and
 * the bridge writes to the body's input state, where most tests read the result. A look zone fills
 * the screen beneath the other controls and takes the fingers that they leave. Tests add and link
 * their controls first, then call Start, and step a frame after their pushes because events are
 * handled there.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/halvorn/DynamicJoystick.h"
#include "game/halvorn/LookZone.h"
#include "game/halvorn/UICanvasControllerInput.h"
#include "game/halvorn/UIVirtualButton.h"
#include "game/halvorn/UIVirtualJoystick.h"
#include "game/halvorn/UIVirtualTouchZone.h"
#include "support/engine/Matchers.h"
#include "support/game/CharacterWorld.h"

namespace Testing {
namespace {

using Halvorn::UICanvasControllerInput;
using Phase = InputEvents::FingerChanged::Phase;

// The middle of a 1280 by 720 screen, in pixels.
constexpr Vec2 Centre{640, 360};
/// 1080 over the 720-pixel screen.
constexpr float ScreenScale = 1.5F;

// Only queues the event; nothing reacts until the next app.Step. Several pushes before one step
// arrive in the same frame, in the order given.
void Finger(std::int64_t finger, Phase phase, Vec2 position) {
    Input::Get().Push(InputEvents::FingerChanged{finger, phase, position});
}

/// Stands for the hider's twin of the plain zone.
class OtherLookZone final : public Halvorn::LookZone {};

/// A screen canvas with the bridge to a body's input state, and a full-screen look zone under everything else.
class TouchTest : public testing::Test {
protected:
    void SetUp() override {
        body = BuildBody("Hider");
        body.object->SetActive(true);
        canvas = &SceneObject::CreateInactive("Canvas");
        canvas->Add<Canvas>();
        canvas->Add<RectTransform>();
        bridge = canvas->Add<UICanvasControllerInput>();
        bridge->halvornInputs = *body.inputs;
        // Added as the first child, so controls added later are drawn over it and get a finger
        // before it does.
        SceneObject& zoneObject = canvas->AddChild("LookZone");
        zoneObject.Add<RectTransform>().Stretch();
        // The image is what a finger can hit; without a raycast target the zone would get no
        // events.
        zoneObject.Add<Image>().raycastTarget = true;
        zone = zoneObject.Add<UICameraLookZone>();
    }

    /// A control of `size` centred at `offset` from the screen's middle, drawn over the zone.
    template <class Control>
    Control& AddControl(std::string name, Vec2 size, Vec2 offset = {}) {
        SceneObject& object = canvas->AddChild(std::move(name));
        RectTransform& rect = object.Add<RectTransform>();
        rect.sizeDelta = size;
        rect.anchoredPosition = offset;
        object.Add<Image>().raycastTarget = true;
        return object.Add<Control>();
    }

    // Call it once the controls are linked. The frame it steps lets the layout settle before the
    // first press.
    void Start() {
        canvas->SetActive(true);
        app.Step();
    }

    TestApp app{{.display = Display::Offscreen}};
    Body body;
    SceneObject* canvas = nullptr;
    Handle<UICanvasControllerInput> bridge;
    Handle<UICameraLookZone> zone;
};

TEST_F(TouchTest, OneFingerTurnsTheCameraOnlyOnceItHasLeftTheDeadZone) {
    Start();
    Finger(1, Phase::Down, Centre);
    app.Step();
    Finger(1, Phase::Moved, Centre + Vec2{8, 0});
    app.Step();
    EXPECT_EQ(body.inputs->look, Vec2{}) << "8 pixels are within the dead zone";
    Finger(1, Phase::Moved, Centre + Vec2{12, 0});
    app.Step();
    // The look is 4 × 1.5 = 6. The 8 pixels spent in the dead zone are not made up for, or the
    // view would jump as the finger leaves it.
    EXPECT_THAT(body.inputs->look, IsNear(Vec2{4 * ScreenScale, 0}, 1e-4F)) << "only this frame's 4 pixels turn";
    app.Step();
    EXPECT_EQ(body.inputs->look, Vec2{}) << "a finger that stops sends a zero look";
    Finger(1, Phase::Up, Centre + Vec2{12, 0});
    app.Step();
    EXPECT_FALSE(zone->IsTracking());
}

TEST_F(TouchTest, APinchZoomsByTheChangeOfDistanceAndTheFingerLeftOverWaitsSixtyPixels) {
    Start();
    Finger(1, Phase::Down, Centre - Vec2{100, 0});
    Finger(2, Phase::Down, Centre + Vec2{100, 0});
    app.Step();
    EXPECT_EQ(body.inputs->zoom, 0) << "the first frame of a pinch sends no zoom";
    Finger(2, Phase::Moved, Centre + Vec2{120, 0});
    app.Step();
    // The distance grows from 200 to 220 pixels. The zoom uses plain pixels: with the screen scale
    // it would be 1.5.
    EXPECT_NEAR(body.inputs->zoom, 1.0F, 1e-4F) << "20 pixels of 0.05";
    EXPECT_EQ(body.inputs->look, Vec2{});
    Finger(2, Phase::Up, Centre + Vec2{120, 0});
    app.Step();
    EXPECT_EQ(body.inputs->zoom, 0) << "the frame after the pinch sends a zoom of 0";

    // Steps of 11 take the finger to 55 pixels, still within 60; the move after the loop brings it
    // to 66. The usual dead zone would be left by the second step, at 22.
    for (int step = 1; step <= 5; ++step) {
        Finger(1, Phase::Moved, Centre - Vec2{100 - 11.0F * float(step), 0});
        app.Step();
        EXPECT_EQ(body.inputs->look, Vec2{}) << "after " << 11 * step << " pixels";
    }
    Finger(1, Phase::Moved, Centre - Vec2{100 - 66.0F, 0});
    app.Step();
    EXPECT_GT(body.inputs->look.x, 0) << "past 60 pixels it turns";
}

TEST_F(TouchTest, AZoneSwitchedOffInMidDragSendsAZeroLook) {
    Start();
    Finger(1, Phase::Down, Centre);
    app.Step();
    Finger(1, Phase::Moved, Centre + Vec2{30, 0});
    app.Step();
    ASSERT_GT(body.inputs->look.x, 0);
    // No frame follows, so the zone must send the zero itself while being switched off; afterwards
    // it would get no update to do so.
    zone->SetEnabled(false);
    EXPECT_EQ(body.inputs->look, Vec2{}) << "or the camera would spin on";
}

TEST_F(TouchTest, WithAFreeMouseTheZoneTurnsTheCameraWhileAButtonDrags) {
    // As over the paint window; a captured mouse turns the view through the devices instead.
    Input::Get().cursorLocked = false;
    Start();
    // Puts the pointer over the zone before the button goes down, so the press lands there and the
    // drag starts from a known spot.
    Input::Get().Push(InputEvents::MouseMoved{Centre, {}});
    SetKey(Key::MouseLeft, true);
    app.Step();
    Input::Get().Push(InputEvents::MouseMoved{Centre + Vec2{20, 0}, {20, 0}});
    app.Step();
    EXPECT_THAT(body.inputs->look, IsNear(Vec2{20 * ScreenScale, 0}, 1e-4F));
    SetKey(Key::MouseLeft, false);
    app.Step();
    EXPECT_FALSE(zone->IsTracking());
    EXPECT_EQ(body.inputs->look, Vec2{});
}

TEST_F(TouchTest, TheStickSendsItsScaledOffsetAndItsKnobStopsAtFullTravel) {
    auto& stick = AddControl<UIVirtualJoystick>("Stick", {200, 200});
    stick.containerRect = stick.Object().Get<RectTransform>();
    stick.handleRect = stick.Object().AddChild("Knob").Add<RectTransform>();
    // Two listeners share the event: the bridge, which leads to the shortened movement, and the
    // recorder, which sees the raw value.
    Bind(stick.joystickOutputEvent, *bridge, &UICanvasControllerInput::VirtualMoveInput);
    std::vector<Vec2> sent;
    const Subscription listening = stick.joystickOutputEvent.Subscribe([&](Vec2 value) { sent.push_back(value); });
    Start();
    Finger(1, Phase::Down, Centre + Vec2{40, 0});
    app.Step();
    ASSERT_FALSE(sent.empty());
    // The offset is divided by the container's size and multiplied by 2.5: 40 / 200 × 2.5 = 0.5.
    // The knob follows at 50 units for a full push, so 25.
    EXPECT_THAT(sent.back(), IsNear(Vec2{0.5F, 0}, 1e-5F));
    EXPECT_THAT(stick.handleRect->anchoredPosition, IsNear(Vec2{25, 0}, 1e-4F));
    Finger(1, Phase::Moved, Centre + Vec2{120, 0});
    app.Step();
    // 120 / 200 × 2.5 = 1.5: the value sent is not capped, while the knob stops at 50.
    EXPECT_THAT(sent.back(), IsNear(Vec2{1.5F, 0}, 1e-5F));
    EXPECT_THAT(stick.handleRect->anchoredPosition, IsNear(Vec2{50, 0}, 1e-4F));
    EXPECT_THAT(body.inputs->move, IsNear(Vec2{1, 0}, 1e-5F)) << "the movement entry point shortens it";
    Finger(1, Phase::Up, Centre + Vec2{120, 0});
    app.Step();
    EXPECT_EQ(body.inputs->move, Vec2{});
    EXPECT_EQ(stick.handleRect->anchoredPosition, Vec2{});
    EXPECT_FALSE(zone->IsTracking()) << "the stick's finger never reached the look zone";
}

TEST_F(TouchTest, TheFloatingStickAppearsUnderTheFingerAndMovesTheBodyWhileAnotherFingerLooks) {
    auto& floating = AddControl<UI::DynamicJoystick>("MoveArea", {400, 400}, {-400, -100});
    floating.activationZone = floating.Object().Get<RectTransform>();
    SceneObject& base = floating.Object().AddChild("Base");
    RectTransform& baseRect = base.Add<RectTransform>();
    baseRect.sizeDelta = Vec2{160};
    UIVirtualJoystick& stick = base.Add<UIVirtualJoystick>();
    // The base serves both as the part that appears and as the stick's container, so its width of
    // 160 sets the scale of the output.
    stick.containerRect = baseRect;
    floating.joystickBase = baseRect;
    floating.virtualJoystick = stick;
    Bind(stick.joystickOutputEvent, *bridge, &UICanvasControllerInput::VirtualMoveInput);
    Start();
    EXPECT_FALSE(base.IsActiveSelf());

    // Away from the middle of the area, so the base has to move to the finger and not just show up
    // where it was laid out.
    const Vec2 press = Centre + Vec2{-450, -150};
    Finger(1, Phase::Down, press);
    app.Step();
    EXPECT_TRUE(base.IsActiveSelf());
    EXPECT_THAT(baseRect.ScreenRect().Center(), IsNear(press, 0.5F));
    Finger(1, Phase::Moved, press + Vec2{0, 64});
    // At 300 pixels right of the middle this finger is outside the move area, so it falls through
    // to the look zone.
    Finger(2, Phase::Down, Centre + Vec2{300, 0});
    app.Step();
    // 64 / 160 × 2.5 = 1.
    EXPECT_THAT(body.inputs->move, IsNear(Vec2{0, 1}, 1e-4F)) << "64 of 160 is full deflection";
    Finger(2, Phase::Moved, Centre + Vec2{340, 0});
    app.Step();
    EXPECT_GT(body.inputs->look.x, 0) << "a second finger looks at the same time";
    EXPECT_THAT(body.inputs->move, IsNear(Vec2{0, 1}, 1e-4F));
    Finger(1, Phase::Up, press + Vec2{0, 64});
    app.Step();
    EXPECT_FALSE(base.IsActiveSelf());
    // Hiding the base is not enough: without a zero sent on release the body would walk on.
    EXPECT_EQ(body.inputs->move, Vec2{});
}

TEST_F(TouchTest, ATouchZoneKeepsItsFirstFingerAndClampsItsOffset) {
    auto& area = AddControl<UIVirtualTouchZone>("TouchZone", {600, 600});
    area.containerRect = area.Object().Get<RectTransform>();
    area.clampToMagnitude = true;
    // Applied after the clamp: (30, 40) has length 50, is cut to (0.6, 0.8), and then doubled to
    // (1.2, 1.6). The output can therefore be longer than 1.
    area.magnitudeMultiplier = 2;
    std::vector<Vec2> sent;
    const Subscription listening = area.touchZoneOutputEvent.Subscribe([&](Vec2 value) { sent.push_back(value); });
    Start();
    Finger(1, Phase::Down, Centre);
    app.Step();
    Finger(1, Phase::Moved, Centre + Vec2{30, 40});
    // Also inside the area, which reaches 300 pixels from the middle, and pushed after the first
    // finger's move, so it would show in the last value if it counted.
    Finger(2, Phase::Down, Centre + Vec2{-200, 0});
    app.Step();
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent.back(), IsNear(Vec2{0.6F, 0.8F} * 2.0F, 1e-4F)) << "the second finger is ignored";
    Finger(1, Phase::Up, Centre + Vec2{30, 40});
    app.Step();
    EXPECT_EQ(sent.back(), Vec2{});
}

TEST_F(TouchTest, AButtonSendsItsStateAndClicksAndSlidesOnToAimOnlyWithTheBridgeSet) {
    auto& fire = AddControl<UIVirtualButton>("Fire", {120, 120}, {400, -200});
    Bind(fire.buttonStateOutputEvent, *bridge, &UICanvasControllerInput::VirtualFireHeldInput);
    int clicks = 0;
    const Subscription counting = fire.buttonClickOutputEvent.Subscribe([&] { ++clicks; });
    // The plain zone is off; the slide goes to the other one.
    zone->Object().SetActive(false);
    // Only what the button hands on reaches it.
    SceneObject& otherObject = canvas->AddChild("HiderLookZone");
    OtherLookZone& other = otherObject.Add<OtherLookZone>();
    // This zone has its bridge from the start, so in the first half the missing link is the
    // button's own.
    other.canvasInput = *bridge;
    Start();

    const Vec2 at = Centre + Vec2{400, -200};
    Finger(1, Phase::Down, at);
    app.Step();
    EXPECT_TRUE(body.inputs->fireHeld && body.inputs->fire);
    // 60 pixels is far beyond the look zone's dead zone, so the zero look below is not due to a
    // slide that was too short.
    Finger(1, Phase::Moved, at + Vec2{-60, 0});
    app.Step();
    EXPECT_EQ(body.inputs->look, Vec2{}) << "without the bridge set the button never turns the camera";
    Finger(1, Phase::Up, at + Vec2{-60, 0});
    app.Step();
    EXPECT_FALSE(body.inputs->fireHeld);

    // Set while the button is already running; the next press must pick it up without a restart.
    fire.canvasInput = *bridge;
    body.inputs->look = {};
    Finger(2, Phase::Down, at);
    app.Step();
    Finger(2, Phase::Moved, at + Vec2{-60, 0});
    app.Step();
    EXPECT_LT(body.inputs->look.x, 0) << "fire slides on to aim";
    Finger(2, Phase::Up, at + Vec2{-60, 0});
    app.Step();
    // The end of the slide is handed on as well, so the other zone sends its closing zero.
    EXPECT_EQ(body.inputs->look, Vec2{});

    // A press and release on the spot, which is a click in any case. The count is only bounded
    // from below, as the slides before may have counted too.
    Finger(3, Phase::Down, at);
    app.Step();
    Finger(3, Phase::Up, at);
    app.Step();
    EXPECT_GE(clicks, 1);
}

} // namespace
} // namespace Testing
