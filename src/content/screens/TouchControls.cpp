#include "content/screens/TouchControls.h"

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Sprites.h"
#include "game/halvorn/DynamicJoystick.h"
#include "game/halvorn/LookZone.h"
#include "game/halvorn/TouchControlsVisibility.h"
#include "game/halvorn/UICanvasControllerInput.h"
#include "game/halvorn/UIVirtualButton.h"
#include "game/halvorn/UIVirtualJoystick.h"

namespace Content {
namespace {

using namespace Kit;
using Halvorn::UICanvasControllerInput;

/// The left part of the screen where a thumb brings up the stick.
constexpr Vec2 StickArea{560, 430};
constexpr float StickBase = 200;
constexpr float StickKnob = 92;
constexpr float StickRing = 10;
/// Knob travel at full deflection: to the ring.
constexpr float StickTravel = (StickBase - StickKnob) / 2;
constexpr Vec2 ActionSize{104, 104};
constexpr Vec2 FireSize{128, 128};
constexpr float Margin = 40;
constexpr float Gap = 24;
/// A touch drag turns this much of what a mouse drag does: a thumb travels further.
constexpr float TouchLookSensitivity = 0.35F;

SceneObject& BuildStick(SceneObject& window, UICanvasControllerInput& bridge) {
    SceneObject& area = Place(window, "MoveStickArea", {0, 0}, StickArea, {StickArea.x / 2, StickArea.y / 2});
    // Invisible, but it takes the presses.
    Image& catcher = area.Add<Image>();
    catcher.color = Palette::White.WithAlpha(0);
    catcher.raycastTarget = true;

    SceneObject& base = Place(area, "StickBase", {0.5F, 0.5F}, Vec2{StickBase});
    Image& plate = base.Add<Image>();
    plate.sprite = Sprites::Circle(StickBase);
    plate.color = Palette::Ink.WithAlpha(0.35F);
    Image& ring = Fill(base, "Ring").Add<Image>();
    ring.sprite = Sprites::Ring(StickBase, StickRing);
    ring.color = Palette::Cream.WithAlpha(0.8F);
    SceneObject& knob = Place(base, "Knob", {0.5F, 0.5F}, Vec2{StickKnob});
    Image& knobFace = knob.Add<Image>();
    knobFace.sprite = Sprites::Circle(StickKnob);
    knobFace.color = Palette::Cream;

    UIVirtualJoystick& stick = base.Add<UIVirtualJoystick>();
    stick.containerRect = base.Get<RectTransform>();
    stick.handleRect = knob.Get<RectTransform>();
    stick.joystickRange = StickTravel;
    Bind(stick.joystickOutputEvent, bridge, &UICanvasControllerInput::VirtualMoveInput);

    UI::DynamicJoystick& floating = area.Add<UI::DynamicJoystick>();
    floating.activationZone = area.Get<RectTransform>();
    floating.joystickBase = base.Get<RectTransform>();
    floating.joystickHandle = knob.Get<RectTransform>();
    floating.virtualJoystick = stick;
    return area;
}

/// A touch button with an icon, turned by `roll` degrees.
UIVirtualButton& ActionButton(SceneObject& window, std::string name, Vec2 size, Vec2 offset, Color color,
                              SpritePtr icon, float roll = 0) {
    SceneObject& object = Place(window, std::move(name), {1, 0}, size, offset);
    MakeButton(object, {.color = color, .icon = std::move(icon)});
    if (SceneObject* picture = object.FindDescendant("Icon"))
        picture->SetLocalRotation(FromEuler({0, 0, roll}));
    return object.Add<UIVirtualButton>();
}

} // namespace

void BuildTouchControls(SceneObject& canvas, SceneObject& window, SceneObject& climbDown) {
    UICanvasControllerInput& bridge = canvas.Add<UICanvasControllerInput>();

    SceneObject& zoneObject = Fill(window, "LookZone");
    Image& surface = zoneObject.Add<Image>();
    surface.color = Palette::White.WithAlpha(0);
    surface.raycastTarget = true;
    UICameraLookZone& zone = zoneObject.Add<UICameraLookZone>();
    zone.canvasInput = bridge;
    zone.lookSensitivity = TouchLookSensitivity;
    // Dragging up looks up, as the mouse does.
    zone.invertY = true;

    BuildStick(window, bridge);

    // The right column is the whistle's and the pose window's; these stand to their left, within the thumb's reach.
    const float column = -Margin - ActionSize.x * 1.5F - Gap;
    const float row = Margin + ActionSize.y * 1.5F + Gap;
    UIVirtualButton& jump =
        ActionButton(window, "Jump", ActionSize, {column, row}, Palette::Teal, Icons::ArrowDown(), 180);
    // Held, so that it climbs as well as jumps.
    Bind(jump.buttonStateOutputEvent, bridge, &UICanvasControllerInput::VirtualJumpInput);

    UIVirtualButton& dash = ActionButton(window, "Dash", ActionSize, {column - ActionSize.x - Gap, row}, Palette::Grape,
                                         Icons::ArrowDown(), 90);
    Bind(dash.buttonStateOutputEvent, bridge, &UICanvasControllerInput::VirtualSprintInput);

    const Vec2 fireAt{column + (ActionSize.x + Gap) / 2, row + ActionSize.y / 2 + Gap + FireSize.y / 2};
    UIVirtualButton& fire = ActionButton(window, "Fire", FireSize, fireAt, Palette::Coral, Icons::Crosshair());
    Bind(fire.buttonStateOutputEvent, bridge, &UICanvasControllerInput::VirtualFireHeldInput);
    // A finger that fires slides on to aim.
    fire.canvasInput = bridge;

    UIVirtualButton& down = climbDown.Add<UIVirtualButton>();
    Bind(down.buttonStateOutputEvent, bridge, &UICanvasControllerInput::VirtualCrouchInput);

    auto& visibility = canvas.Add<Halvorn::TouchControlsVisibility>();
    // The stick's area stays live even before touch is in use, so that the very first touch can bring it up; the
    // stick itself shows only under a finger.
    visibility.touchOnly = {jump.Object()};
    visibility.hunterOnly = {dash.Object(), fire.Object()};
}

} // namespace Content
