#pragma once

#include "engine/ui/Pointer.h"
#include "game/Prelude.h"

namespace Engine {
class RectTransform;
}

/// A drag area whose output is the finger's offset from where it first pressed.
class UIVirtualTouchZone final : public Component, public PointerHandler {
public:
    using Event = Engine::Event<Vec2>;
    /// How near, in screen pixels, a touch must be to a press to be taken as its finger.
    static constexpr float FingerMatchDistance = 80;

    // Rect references

    Handle<RectTransform> containerRect;
    /// A marker shown at the press while a finger is down; optional.
    Handle<RectTransform> handleRect;

    // Settings

    bool clampToMagnitude = false;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;

    // Output

    Event touchZoneOutputEvent;

    /// Forgets the pointer, sends zero and hides the marker.
    void ResetState();
    /// Sends the offset of `currentLocalPosition` from the press.
    void EmitOutput(Vec2 currentLocalPosition);
    /// The touch nearest to `screenPos` within FingerMatchDistance, as its finger's touch id.
    static bool TryFindFingerByPosition(Vec2 screenPos, int& fingerIndex);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnStart() override;
    void OnEnable() override { ResetState(); }
    void OnDisable() override { ResetState(); }
    void OnUpdate() override;

    Vec2 _pointerDownPosition;
    int _trackedFingerIndex = -1;
    bool _isUsingTouch = false;
};
