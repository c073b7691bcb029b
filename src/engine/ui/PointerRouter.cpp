/*
 * Turns the state of mouse and fingers into handler calls, with one entry in `_presses` for each
 * pointer that is down. Update compares that map with the input: a new pointer goes through Down,
 * a known one through Move and a lifted one through Up. Targets are found by hit-testing the
 * UIFrame and then climbing to an object with enabled handlers. Hovering and the wheel are handled
 * last and need no press.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace Engine {
namespace {

/// The enabled pointer handlers on an object.
std::vector<Handle<Component>> HandlersOn(const SceneObject& object) {
    // Handles rather than pointers, because a handler that is called may destroy or disable the
    // ones after it; Send checks each again just before its call.
    std::vector<Handle<Component>> handlers;
    for (Component* component : object.GetAll<Component>())
        if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component))
            handlers.emplace_back(component);
    return handlers;
}

/// The nearest object at or above `object`, within its canvas, whose handlers satisfy `accepts`.
template <class Accepts>
SceneObject* NearestHandler(SceneObject* object, Accepts accepts) {
    for (SceneObject* at = object; at; at = at->Parent()) {
        const auto handlers = HandlersOn(*at);
        if (!handlers.empty() && accepts(handlers))
            return at;
        // Checked after the canvas's own handlers, so these can still take the press, but nothing
        // above the canvas can.
        if (at->Get<Canvas>())
            break;
    }
    return nullptr;
}

SceneObject* HandlerAt(const UIFrame& frame, Vec2 position) {
    const UIElement* hit = frame.Hit(position);
    // A hit that is not interactable swallows the pointer; the search does not go on to what lies
    // behind it.
    if (!hit || !hit->interactable)
        return nullptr;
    return NearestHandler(hit->object.Get(), [](const auto&) { return true; });
}

template <class Call>
void Send(SceneObject* target, Call call) {
    if (!target)
        return;
    for (const Handle<Component>& handler : HandlersOn(*target))
        if (Component* component = handler.Get(); component && component->IsActiveAndEnabled())
            Log::Guarded("a pointer handler", [&] { call(*dynamic_cast<PointerHandler*>(component)); });
}

} // namespace

void PointerRouter::Update(const UIFrame& frame, const Input& input) {
    _wasAnyPressed = false;
    // Nothing that the lost focus let go of is a click.
    if (input.WasFocusLost())
        ReleaseAll();
    // Read after the release above. A button still held through a lost focus is no longer tracked
    // by then, and it starts a new press only with a fresh WasPressed.
    const bool mouseTracked = _presses.contains(PointerEvent::MouseId);
    if (input.IsHeld(Key::MouseLeft) && !mouseTracked && input.WasPressed(Key::MouseLeft))
        Down(frame, PointerEvent::MouseId, input.MousePosition());
    else if (input.IsHeld(Key::MouseLeft) && mouseTracked)
        Move(PointerEvent::MouseId, input.MousePosition());
    else if (!input.IsHeld(Key::MouseLeft) && mouseTracked)
        Up(frame, PointerEvent::MouseId);

    for (const Touch& touch : input.Touches()) {
        if (_presses.contains(touch.id))
            Move(touch.id, touch.position);
        else
            Down(frame, touch.id, touch.position);
    }
    for (const Touch& touch : input.LiftedTouches())
        if (_presses.contains(touch.id)) {
            // The finger may have moved since its last Move, and Up decides about the click from
            // the stored position.
            _presses[touch.id].position = touch.position;
            Up(frame, touch.id);
        }
    // Whatever vanished without word, such as fingers on a lost focus, lifts where it was last seen.
    std::vector<int> vanished;
    // Gathered first, because Up erases from the map that this loop walks.
    for (const auto& [pointer, press] : _presses)
        if (pointer != PointerEvent::MouseId && !input.FindTouch(pointer))
            vanished.push_back(pointer);
    for (const int pointer : vanished)
        Up(frame, pointer);

    Hover(frame, input);
    Wheel(frame, input);
}

void PointerRouter::ReleaseAll() {
    for (auto& [pointer, press] : _presses) {
        const PointerEvent release{pointer, press.position, {}};
        Send(press.target.Get(), [&release](PointerHandler& handler) { handler.OnPointerUp(release); });
    }
    _presses.clear();
}

void PointerRouter::Down(const UIFrame& frame, int pointer, Vec2 position) {
    _wasAnyPressed = true;
    SceneObject* target = HandlerAt(frame, position);
    // Stored even when nothing was hit. Otherwise a finger that landed on empty space would count
    // as a new press in the next frame, and could press whatever it had slid onto.
    _presses[pointer] = {target, position, position};
    Send(target, [&](PointerHandler& handler) { handler.OnPointerDown({pointer, position, {}}); });
}

void PointerRouter::Move(int pointer, Vec2 position) {
    Press& press = _presses[pointer];
    const PointerEvent event{pointer, position, position - press.position};
    if (event.delta == Vec2{0})
        return;
    press.position = position;
    // Comes before the drag is sent, as it may change the target; the new one then gets this same
    // motion.
    PassDragOn(press, event);
    Send(press.target.Get(), [&](PointerHandler& handler) {
        if (handler.HandlesDrag())
            handler.OnDrag(event);
    });
}

void PointerRouter::PassDragOn(Press& press, const PointerEvent& event) {
    SceneObject* target = press.target.Get();
    if (!target)
        return;
    const auto takesDrags = [](const std::vector<Handle<Component>>& handlers) {
        return std::ranges::any_of(handlers, [](const Handle<Component>& handler) {
            return dynamic_cast<const PointerHandler*>(handler.Get())->HandlesDrag();
        });
    };
    // Scales with the screen's height: at twice the reference height, a pointer has to move 20
    // pixels.
    const float threshold = DragThreshold * float(Screen::Get().size.y) / Canvas::ReferenceSize.y;
    // The distance is measured straight from where the press began, so small jitters do not add up
    // to a drag.
    if (takesDrags(HandlersOn(*target)) || glm::distance(event.position, press.pressedAt) < threshold)
        return;
    SceneObject* above = target->Parent() ? NearestHandler(target->Parent(), takesDrags) : nullptr;
    if (!above || !GroupsAllowInteraction(*above))
        return;
    // The old target gets its release without a click. Lifting over it later is no click either,
    // since HandlerAt then finds the old target while the press belongs to the one above.
    Send(target, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
    press.target = above;
    Send(above, [&](PointerHandler& handler) { handler.OnPointerDown(event); });
}

void PointerRouter::Up(const UIFrame& frame, int pointer) {
    // Copied and erased before any handler runs, so a ReleaseAll called from one does not release
    // this pointer twice.
    const Press press = _presses[pointer];
    _presses.erase(pointer);
    SceneObject* target = press.target.Get();
    const PointerEvent event{pointer, press.position, {}};
    Send(target, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
    // Only where the pointer lifts matters: sliding off a button and back onto it still clicks,
    // lifting beside it does not.
    if (target && HandlerAt(frame, press.position) == target)
        Send(target, [&](PointerHandler& handler) { handler.OnPointerClick(event); });
}

void PointerRouter::Hover(const UIFrame& frame, const Input& input) {
    Button* hovered = nullptr;
    // With a touchscreen `hovered` stays null, which also clears a hover left from before.
    if (!input.HasTouchscreen())
        if (SceneObject* object = HandlerAt(frame, input.MousePosition()))
            hovered = object->Get<Button>();
    if (Button* previous = _hovered.Get(); previous && previous != hovered)
        previous->_isHovered = false;
    if (hovered)
        hovered->_isHovered = true;
    _hovered = hovered;
}

void PointerRouter::Wheel(const UIFrame& frame, const Input& input) {
    if (input.WheelDelta() == 0)
        return;
    // Searches upwards from the graphic itself instead of using HandlerAt, so a button inside a
    // scroll view does not stop the wheel.
    const UIElement* hit = frame.Hit(input.MousePosition());
    SceneObject* object = hit && hit->interactable ? hit->object.Get() : nullptr;
    if (ScrollView* scroll = object ? object->GetInParents<ScrollView>() : nullptr)
        scroll->Scroll(input.WheelDelta() / Input::WheelNotch);
}

} // namespace Engine
