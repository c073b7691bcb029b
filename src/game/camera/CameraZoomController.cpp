/*
 * Turns zoom input into a target distance and eases the camera's real distance toward it in the
 * late update. Both modes share that one target: a mode change stores it for the mode being left
 * and loads the other mode's distance. The current distance is not touched by the swap, so the
 * camera glides to the new one instead of jumping.
 */
#include "game/camera/CameraZoomController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"

namespace Vantro {

void CameraZoomController::OnCreate() {
    const VirtualCamera* camera = virtualCamera;
    if (!camera)
        return;
    _currentDistance = camera->distance;
    _targetDistance = _currentDistance;
    _normalDistance = _currentDistance;
    _paintingDistance = std::clamp(defaultPaintingZoom, minZoom, maxZoom);
}

void CameraZoomController::OnStart() {
    if (EventManager* bus = Bus())
        Keep(bus->OnDrawingModeChanged.Subscribe(*this, &CameraZoomController::HandleDrawingModeChanged));
    // A camera that comes in while the painting window is already open starts in painting mode where it stands, and
    // goes back to the usual distance when the window closes.
    const UI::UIManager* windows = UI::UIManager::Instance();
    if (windows && dynamic_cast<const UI::PaintModeMenu*>(windows->GetCurrentWindow())) {
        _isPainting = true;
        _normalDistance = defaultNormalZoom;
        _paintingDistance = _targetDistance;
    }
}

float CameraZoomController::GetZoomSpeed() const {
    const bool touch = Input::Exists() && Input::Get().HasTouchscreen();
    const bool phone = Screen::Exists() && Screen::Get().isMobile;
    return phone || touch ? zoomSpeedMobile : zoomSpeedPC;
}

void CameraZoomController::HandleDrawingModeChanged(bool isDrawing) {
    // A repeated notice must not swap again: a second "painting" notice would overwrite the stored
    // normal distance with the painting one.
    if (isDrawing == _isPainting)
        return;
    _isPainting = isDrawing;
    // Each mode keeps the last distance the player chose in it.
    if (isDrawing) {
        _normalDistance = _targetDistance;
        _targetDistance = _paintingDistance;
    } else {
        _paintingDistance = _targetDistance;
        _targetDistance = _normalDistance;
    }
}

void CameraZoomController::OnLateUpdate() {
    Halvorn::HalvornInputs* input = halvornInputs;
    VirtualCamera* camera = virtualCamera;
    if (!input || !camera)
        return;
    if (std::abs(input->zoom) > ZoomThreshold) {
        // Reported at most once per run of frames with zoom input: the flag stays set until a
        // frame comes without any.
        if (!std::exchange(_zoomCounted, true)) {
            const PlayerRoleManager* roles = PlayerRoleManager::Instance();
            if (roles && roles->hiderPlayer)
                Analytics::GameAnalyticsEvents::SendMechanicCameraZoomed();
        }
        // Positive input brings the camera closer: at a speed of 0.02, an input of 10 takes a
        // target of 5 to 4.8.
        _targetDistance = std::clamp(_targetDistance - input->zoom * GetZoomSpeed(), minZoom, maxZoom);
        // Consumed here, so that the same input is not applied again in the next frame.
        input->zoom = 0;
    } else {
        _zoomCounted = false;
    }
    _currentDistance = SmoothDamp(_currentDistance, _targetDistance, _velocity, zoomSmoothTime, Time::Delta());
    camera->distance = _currentDistance;
}

} // namespace Vantro
