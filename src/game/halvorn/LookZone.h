#pragma once

#include "engine/ui/Pointer.h"
#include "game/Prelude.h"

#include <unordered_map>
#include <vector>

namespace Halvorn {
class UICanvasControllerInput;
}

namespace Halvorn {

/// An invisible area over the match screen: one finger dragged over it turns the camera, two pinch to zoom, and with a
/// mouse a held button drags the view. The twin zones share all of this.
class LookZone : public Component, public PointerHandler {
public:
    /// Look values are scaled to a screen of this height, so the same share of the screen turns the same angle.
    static constexpr float ReferenceScreenHeight = 1080;
    /// Path length a remaining finger must first cover after a pinch, before the dead zone counts.
    static constexpr float PostPinchPath = 50;

    // Output

    /// Where look and zoom go; the first one among the parents when not set.
    Handle<UICanvasControllerInput> canvasInput;

    // Settings

    float lookSensitivity = 1;
    bool invertY = false;
    bool invertX = false;
    /// Divide touch look by the frame time: the controller multiplies it back.
    bool compensateForTimeDelta = true;
    /// Zoom per pixel of pinch-distance change.
    float zoomSensitivity = 0.05F;
    /// Pixels a single finger must travel in one drag before it turns the camera.
    float rotationDeadzone = 10;

    /// Whether the zone follows any pointer now.
    bool IsTracking() const { return !_trackedPointerIds.empty(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void OutputLookInput(Vec2 look);
    void OutputZoomInput(float zoom);
    /// Re-arms turning after a pointer left: a pinch that became one finger, or the last finger gone.
    void CheckZoomLockoutReset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// Finds the bridge when none is set.
    void FindCanvasInput();
    /// Called the first time in a drag that motion passes the dead zone.
    virtual void OnRotationStarted() {}
    /// Called when no pointer is tracked any more.
    virtual void OnAllReleased() {}

private:
    void Track(int pointerId, Vec2 position);
    void Forget(int pointerId);
    /// Adds one motion of the single tracked finger to the drag.
    void AddDrag(Vec2 motion);
    std::vector<Vec2> GatherTouches();
    void Pinch(const std::vector<Vec2>& points);
    void Look(std::size_t pointCount);
    bool TargetUsesKeyboardMouse() const;
    void ResetDrag();

    Vec2 _currentLookDelta;
    bool _wasZooming = false;
    bool _zoomLockout = false;
    float _accumulatedDrag = 0;
    float _previousDist = 0;
    bool _rotationStarted = false;
    std::vector<int> _trackedPointerIds;
    std::unordered_map<int, Vec2> _lastPositions;
};

} // namespace Halvorn

/// The plain camera look zone.
class UICameraLookZone final : public Halvorn::LookZone {
private:
    void OnCreate() override { FindCanvasInput(); }
};
