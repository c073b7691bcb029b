/*
 * Turns pointer motion into look and zoom values for the canvas bridge. Pointer events decide
 * which ids are tracked; positions come from the input system each frame on a touchscreen, and
 * from the drag events otherwise. OnUpdate gathers them, pinches with two or more points or looks
 * with fewer, and clears the look delta last, so that motion is spent once. A pinch sets a lockout
 * that keeps drags from turning the camera until CheckZoomLockoutReset lifts it.
 */
#include "game/halvorn/LookZone.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/PlayerInput.h"
#include "game/halvorn/UICanvasControllerInput.h"

#include <algorithm>

namespace Halvorn {
namespace {

// True also means that the input system exists, so callers go on to use Input::Get() without
// checking again.
bool HasTouchscreen() {
    return Input::Exists() && Input::Get().HasTouchscreen();
}

} // namespace

void LookZone::FindCanvasInput() {
    if (!canvasInput)
        canvasInput = Object().GetInParents<UICanvasControllerInput>();
}

void LookZone::OnEnable() {
    _trackedPointerIds.clear();
    _lastPositions.clear();
    _zoomLockout = false;
    _wasZooming = false;
    _previousDist = 0;
    _currentLookDelta = {};
    ResetDrag();
}

void LookZone::OnDisable() {
    // A zone switched off in mid-drag must not leave its last turn in place, or the camera keeps spinning.
    if (!_trackedPointerIds.empty() || _wasZooming) {
        OutputLookInput({});
        if (_wasZooming)
            OutputZoomInput(0);
    }
    _trackedPointerIds.clear();
    _lastPositions.clear();
    _wasZooming = false;
}

void LookZone::ResetDrag() {
    _accumulatedDrag = 0;
    _rotationStarted = false;
}

// A known id changes nothing, so OnDrag can call this on every event. The first finger starts a
// fresh drag; a second one keeps the path already covered.
void LookZone::Track(int pointerId, Vec2 position) {
    if (std::ranges::find(_trackedPointerIds, pointerId) != _trackedPointerIds.end())
        return;
    _trackedPointerIds.push_back(pointerId);
    _lastPositions[pointerId] = position;
    if (_trackedPointerIds.size() == 1)
        ResetDrag();
}

void LookZone::Forget(int pointerId) {
    std::erase(_trackedPointerIds, pointerId);
    _lastPositions.erase(pointerId);
}

void LookZone::OnPointerDown(const PointerEvent& event) {
    Track(event.pointerId, event.position);
}

void LookZone::OnDrag(const PointerEvent& event) {
    Track(event.pointerId, event.position);
    // Fingers are read each frame instead, all of them at once.
    if (HasTouchscreen())
        return;
    _lastPositions[event.pointerId] = event.position;
    // A captured mouse already turns the camera through the devices; dragging it would turn twice.
    if (!Input::Exists() || !Input::Get().IsCursorCaptured())
        AddDrag(event.delta);
}

// On a touchscreen GatherTouches notices the lift instead, when it no longer finds the touch.
void LookZone::OnPointerUp(const PointerEvent& event) {
    if (HasTouchscreen())
        return;
    if (std::ranges::find(_trackedPointerIds, event.pointerId) == _trackedPointerIds.end())
        return;
    Forget(event.pointerId);
    CheckZoomLockoutReset();
}

void LookZone::AddDrag(Vec2 motion) {
    if (_trackedPointerIds.size() != 1 || _zoomLockout)
        return;
    // Path length counts, not distance from the start: with a dead zone of 10, motions of 6, 4 and
    // 3 add up to 6, 10 and 13, so only the third turns the camera.
    _accumulatedDrag += glm::length(motion);
    if (_accumulatedDrag <= rotationDeadzone)
        return;
    _currentLookDelta += motion;
    if (!std::exchange(_rotationStarted, true))
        OnRotationStarted();
}

void LookZone::CheckZoomLockoutReset() {
    if (_trackedPointerIds.size() == 1 && _zoomLockout) {
        // The path restarts at -50, so with a dead zone of 10 the remaining finger must cover more
        // than 60 pixels.
        _zoomLockout = false;
        // The finger that stays has to travel well past the dead zone, so that the end of a pinch does not jerk the
        // view.
        _accumulatedDrag = -PostPinchPath;
        // Bringing the stored position up to date keeps motion made during the pinch out of the
        // new drag.
        if (HasTouchscreen())
            if (const Touch* touch = Input::Get().FindTouch(_trackedPointerIds.front()))
                _lastPositions[touch->id] = touch->position;
        return;
    }
    if (_trackedPointerIds.empty()) {
        _zoomLockout = false;
        ResetDrag();
        _currentLookDelta = {};
        OutputLookInput({});
        OnAllReleased();
    }
}

std::vector<Vec2> LookZone::GatherTouches() {
    std::vector<Vec2> points;
    if (!HasTouchscreen()) {
        for (const int id : _trackedPointerIds)
            points.push_back(_lastPositions[id]);
        return points;
    }
    // Runs backwards because Forget erases the current id, which leaves the indices still to be
    // visited unchanged.
    for (std::size_t i = _trackedPointerIds.size(); i-- > 0;) {
        const int id = _trackedPointerIds[i];
        const Touch* touch = Input::Get().FindTouch(id);
        if (!touch) {
            Forget(id);
            CheckZoomLockoutReset();
            continue;
        }
        points.push_back(touch->position);
        AddDrag(touch->position - _lastPositions[id]);
        _lastPositions[id] = touch->position;
    }
    return points;
}

void LookZone::OnUpdate() {
    const std::vector<Vec2> points = GatherTouches();
    if (points.size() >= 2)
        Pinch(points);
    else
        Look(points.size());
    _currentLookDelta = {};
}

void LookZone::Pinch(const std::vector<Vec2>& points) {
    _wasZooming = true;
    _zoomLockout = true;
    const float distance = glm::distance(points[0], points[1]);
    // The first frame of a pinch has nothing to compare with and only records the distance. After
    // that, growing from 200 to 220 pixels at a sensitivity of 0.05 sends a zoom of 1.
    if (_previousDist > 0)
        OutputZoomInput((distance - _previousDist) * zoomSensitivity);
    _previousDist = distance;
    // Look values stay until replaced, so a turn under way when the second finger lands has to be
    // ended here.
    OutputLookInput({});
}

void LookZone::Look(std::size_t pointCount) {
    // Without this, the next pinch would be measured against the end of the last one.
    _previousDist = 0;
    if (std::exchange(_wasZooming, false))
        OutputZoomInput(0);
    // No look is sent while nothing is tracked, which leaves other writers' values alone;
    // CheckZoomLockoutReset sent the closing zero when the last pointer left.
    if (pointCount == 0)
        return;
    if (IsZero(_currentLookDelta)) {
        OutputLookInput({});
        return;
    }
    const float screenHeight = Screen::Exists() ? float(Screen::Get().size.y) : ReferenceScreenHeight;
    // At a sensitivity of 1, a 100-pixel drag gives 50 on a screen 2160 pixels high and 100 on one
    // of 1080.
    Vec2 look = _currentLookDelta * (ReferenceScreenHeight / screenHeight) * lookSensitivity;
    if (invertX)
        look.x = -look.x;
    if (invertY)
        look.y = -look.y;
    // The controller multiplies a look that is not the mouse's by the frame time again.
    const float delta = Time::Delta();
    // At a frame time of 0.02, a look of 50 goes out as 2500, which the later multiplication turns
    // back into 50. A zero frame time skips the division.
    if (!TargetUsesKeyboardMouse() && compensateForTimeDelta && delta > 0)
        look /= delta;
    OutputLookInput(look);
}

// A missing link anywhere between the bridge and the device input gives false, so the look is then
// treated as touch.
bool LookZone::TargetUsesKeyboardMouse() const {
    const UICanvasControllerInput* bridge = canvasInput;
    const HalvornInputs* target = bridge ? bridge->halvornInputs.Get() : nullptr;
    const PlayerInput* devices = target ? target->Object().Get<PlayerInput>() : nullptr;
    return devices && devices->IsCurrent(ControlScheme::KeyboardMouse);
}

void LookZone::OutputLookInput(Vec2 look) {
    if (UICanvasControllerInput* bridge = canvasInput)
        bridge->VirtualLookInput(look);
}

void LookZone::OutputZoomInput(float zoom) {
    if (UICanvasControllerInput* bridge = canvasInput)
        bridge->VirtualZoomInput(zoom);
}

} // namespace Halvorn
