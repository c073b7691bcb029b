#pragma once

#include "game/Prelude.h"

namespace Engine {
class VirtualCamera;
}
namespace Halvorn {
class HalvornInputs;
}

namespace Vantro {

/// Sets the camera rig's distance from the zoom input, and keeps one distance for normal play and one for painting.
class CameraZoomController final : public Component {
public:
    /// Zoom input at or below this magnitude is no zoom.
    static constexpr float ZoomThreshold = 0.01F;

    /// Whose camera distance is driven.
    Handle<VirtualCamera> virtualCamera;

    // Zoom settings

    float minZoom = 1;
    float maxZoom = 10;
    /// Distance per unit of zoom input with mouse and keyboard, and on touch.
    float zoomSpeedPC = 0.02F;
    float zoomSpeedMobile = 0.06F;
    /// Seconds.
    float zoomSmoothTime = 0.1F;

    // Painting mode settings

    /// Painting distance until the player has chosen one.
    float defaultPaintingZoom = 2;
    /// Normal distance to return to when the level starts with the painting window open.
    float defaultNormalZoom = 5;

    // Input

    Handle<Halvorn::HalvornInputs> halvornInputs;

    void HandleDrawingModeChanged(bool isDrawing);
    float GetZoomSpeed() const;

    float TargetDistance() const { return _targetDistance; }
    float CurrentDistance() const { return _currentDistance; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    float _targetDistance = 0;
    float _currentDistance = 0;
    float _velocity = 0;
    float _normalDistance = 0;
    float _paintingDistance = 0;
    bool _isPainting = false;
    bool _zoomCounted = false;
};

} // namespace Vantro
