/*
 * Turns pointer input into paint on a body's texture while paint mode is on. Each update first
 * settles a pipette release, then yields to camera rotation, and only then goes to the pipette or
 * the brush. The brush cuts the pointer's screen path into steps, casts a ray for each, and joins
 * consecutive hits on the same painter into lines in texture space. Two memories carry a stroke
 * between frames: the last pointer position on the screen, and the last painter and texture
 * coordinate on the body. ToggleDrawingMode takes and returns control of movement, look and
 * cursor.
 */
#include "game/hider/HiderDrawingMode.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hider/ColorPickerPipette.h"
#include "game/hider/HiderLookZone.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

void RaiseDrawingModeChanged(bool isDrawing) {
    if (EventManager* bus = Bus())
        bus->OnDrawingModeChanged.Raise(isDrawing);
}

bool IsPointerOverUI() {
    return UISystem::Exists() && UISystem::Get().IsPointerOverUI();
}

} // namespace

void HiderDrawingMode::OnCreate() {
    FindCollaborators();
}

// Fills only the handles that are still unset. The input state is looked up first because the
// audio search starts from its object when there is one.
void HiderDrawingMode::FindCollaborators() {
    if (!playerInputs)
        if (auto* inputs = Object().Get<Halvorn::HalvornInputs>())
            playerInputs = *inputs;
    if (!pipette)
        pipette = Object().GetOrAdd<ColorPickerPipette>();
    if (!localAudio) {
        const SceneObject& owner = playerInputs ? playerInputs->Object() : Object();
        if (auto* audio = owner.GetInParents<Audio::LocalAudioSource>())
            localAudio = *audio;
    }
}

void HiderDrawingMode::OnStart() {
    currentBrushColor = Colors::White;
    HideIndicator();
}

void HiderDrawingMode::OnDisable() {
    if (isDrawingModeActive)
        ToggleDrawingMode(false);
    // Leaving paint mode does not touch the pipette, so it is cancelled separately. The sound and
    // indicator calls are repeated because ToggleDrawingMode returns before its own clean-up when
    // there is no input state.
    CancelPipette();
    StopSound();
    HideIndicator();
}

void HiderDrawingMode::ToggleDrawingMode(bool state) {
    // The flag and the event come before the input check, so listeners hear of the change even
    // without an input state to lock.
    isDrawingModeActive = state;
    RaiseDrawingModeChanged(state);
    Halvorn::HalvornInputs* inputs = playerInputs;
    if (!inputs)
        return;
    Input* input = Input::Exists() ? &Input::Get() : nullptr;
    if (state) {
        inputs->cursorInputForLook = false;
        inputs->cursorLocked = false;
        inputs->disableMovement = true;
        // Drops whatever was held when the mode came on, so no old movement, look or fire value
        // remains in the input state.
        inputs->move = {};
        inputs->look = {};
        inputs->fire = false;
        if (input) {
            input->cursorVisible = true;
            input->cursorLocked = false;
        }
        return;
    }
    // A hider who outlasted the hunters stays where the match left it, even when the window closes after the end.
    if (!IsFrozenSurvivor())
        inputs->disableMovement = false;
    inputs->cursorLocked = true;
    inputs->cursorInputForLook = true;
    if (input) {
        input->cursorVisible = false;
        input->cursorLocked = true;
    }
    if (UISystem::Exists())
        UISystem::Get().ClearSelection();
    HideIndicator();
    StopSound();
    // Forgets the stroke on both the screen and the body, so the first press of the next session
    // starts a new one instead of continuing from here.
    _lastPainter = {};
    _wasPainting = false;
    _hadPointer = false;
    _stopPaintingTimer = 0;
    _previousFireState = false;
}

bool HiderDrawingMode::IsFrozenSurvivor() const {
    const GameLoopManager* loop = GameLoopManager::Instance();
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    // Hunters win only once no hider is left uncaught, so an uncaught hider at the end has won.
    return loop && roles && loop->CurrentState() == GameState::GameOver && roles->currentRole == PlayerRole::Hider &&
           !roles->IsCaught && roles->hiderPlayer.Get() == &Object().Root();
}

void HiderDrawingMode::CancelPipette() {
    // Picking stops whatever the mode flag says, but the event below is raised only if pipette
    // mode was really on.
    if (pipette)
        pipette->StopContinuousPicking();
    if (!isPipetteMode)
        return;
    isPipetteMode = false;
    OnPipetteModeEnded.Raise();
}

void HiderDrawingMode::OnUpdate() {
    if (!isDrawingModeActive || !playerInputs || !Input::Exists())
        return;
    const Pointer pointer = Input::Get().GetPointer();
    const bool pressed = pointer.isPressed;
    // True only on the frame the press begins, judged against the state stored at the end of an
    // earlier update.
    const bool freshPress = pressed && !_previousFireState;
    if (EndPipetteOnRelease(pressed)) {
        _previousFireState = pressed;
        return;
    }
    // A drag beside the body turns the camera; the brush waits, and starts afresh after it, since the point the stroke
    // had reached now lies elsewhere on the screen.
    if (HiderLookZone::IsCameraRotating()) {
        HideIndicator();
        EndStroke();
        _hadPointer = false;
        return;
    }
    const bool overUI = IsPointerOverUI();
    // A press that begins on the interface belongs to it, so that frame is skipped. If the pointer
    // is then dragged off while held, the pipette still does not start, since it needs a fresh
    // press, but the brush does paint.
    if (!(freshPress && overUI)) {
        if (isPipetteMode)
            HandlePipette(freshPress, overUI);
        else
            HandleBrush(pointer.position, pressed, overUI);
    }
    _previousFireState = pressed;
}

bool HiderDrawingMode::EndPipetteOnRelease(bool pressed) {
    // Pipette mode also waits unpressed before its first press. IsPicking tells that wait from a
    // release, so the mode does not end before a colour was asked for.
    if (!isPipetteMode || !pipette || !pipette->IsPicking() || pressed)
        return false;
    pipette->StopContinuousPicking();
    // Cleared before the event, so listeners already see the mode as off.
    isPipetteMode = false;
    OnPipetteModeEnded.Raise();
    return true;
}

void HiderDrawingMode::HandlePipette(bool freshPress, bool overUI) {
    HideIndicator();
    if (!freshPress || overUI || !pipette)
        return;
    Analytics::GameAnalyticsEvents::SendMechanicPipetteUsed();
    // Colours arrive in later frames, possibly after this component is gone, hence the handle. One
    // still in flight at release also becomes the brush colour.
    Handle<HiderDrawingMode> self = *this;
    pipette->StartContinuousPicking([self](Color color) {
        if (!self)
            return;
        self->currentBrushColor = color;
        self->OnColorPicked.Raise(color);
    });
}

void HiderDrawingMode::HandleBrush(Vec2 pointer, bool pressed, bool overUI) {
    if (!mainCamera && !Camera::Main())
        return;
    const std::optional<RayHit> hit = BodyHitAt(pointer);
    if (hit && pressed && !overUI)
        ShowIndicator(*hit);
    else
        HideIndicator();
    if (!pressed)
        EndStroke();
    if (pressed && !overUI)
        PaintAlong(pointer);
    // Stored after painting, because PaintAlong needs the previous frame's position.
    _lastPointer = pointer;
    _hadPointer = pressed && !overUI;
}

void HiderDrawingMode::PaintAlong(Vec2 pointer) {
    // The way from the last frame's pointer is followed even when it began beside the body, so that a stroke that
    // sweeps onto the body paints from its edge.
    const Vec2 from = _hadPointer ? _lastPointer : pointer;
    // A move of 20 pixels gives 4 steps of 5. A still pointer gives 0, raised to 1, so PaintAt
    // still runs and can time the sound. Beyond 192 pixels the cap of 32 holds and the steps grow
    // longer than StrokeStepPixels.
    const int steps = std::clamp(int(std::ceil(glm::distance(from, pointer) / StrokeStepPixels)), 1, MaxStrokeSteps);
    for (int step = 1; step <= steps; ++step)
        PaintAt(glm::mix(from, pointer, float(step) / float(steps)));
}

bool HiderDrawingMode::PaintAt(Vec2 screenPoint) {
    const std::optional<RayHit> hit = BodyHitAt(screenPoint);
    if (!hit) {
        // The pointer passed beside the body: a new stroke begins where it comes back.
        EndStroke();
        return false;
    }
    // BodyHitAt returns only hits whose object has a painter, so this is not null.
    auto* painter = hit->Object().Get<HiderTexturePainter>();
    if (!_wasPainting) {
        // Reported once at the start of a stroke, and only when this object belongs to the local
        // hider.
        const PlayerRoleManager* roles = PlayerRoleManager::Instance();
        if (roles && roles->hiderPlayer.Get() == &Object().Root())
            Analytics::GameAnalyticsEvents::SendMechanicPainted("HiderBody");
        StartSound();
    } else if (glm::distance(hit->point, _lastHitPoint) > StillDistance) {
        StartSound();
    } else if (_isAudioPlaying) {
        // Counts time while the hit point rests. At 0.02 seconds a frame the loop stops on the
        // eighth, at 0.16. The stroke itself goes on, and moving again restarts the sound.
        _stopPaintingTimer += Time::Delta();
        if (_stopPaintingTimer > PaintSoundLinger) {
            if (localAudio)
                localAudio->StopPaintLoop();
            _isAudioPlaying = false;
        }
    }
    // A texture coordinate means something only on its own painter, so a line is drawn only within
    // one body; crossing to another begins with a single dab.
    if (_wasPainting && _lastPainter.Get() == painter)
        painter->PaintLine(_lastUV, hit->textureCoord, currentBrushColor, currentBrushSize);
    else
        painter->Paint(hit->textureCoord, currentBrushColor, currentBrushSize);
    _lastPainter = *painter;
    _lastUV = hit->textureCoord;
    _lastHitPoint = hit->point;
    _wasPainting = true;
    return true;
}

std::optional<RayHit> HiderDrawingMode::BodyHitAt(Vec2 screenPoint) const {
    const Camera* camera = mainCamera ? mainCamera.Get() : Camera::Main();
    // Without a camera or with a position that is not finite there is no usable ray, so the result
    // is the same as a miss.
    if (!camera || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y))
        return std::nullopt;
    // Only a hit on the body's triangles knows where on the texture it lies; any other collider the painted object
    // carries would paint the texture's corner.
    for (const RayHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(screenPoint), Infinity))
        if (hit.triangleIndex >= 0 && hit.Object().Get<HiderTexturePainter>())
            return hit;
    return std::nullopt;
}

void HiderDrawingMode::ShowIndicator(const RayHit& hit) {
    SceneObject* indicator = brushIndicator;
    if (!indicator)
        return;
    // With the default multiplier, a brush size of 5 gives a scale of 0.25.
    const float scale = brushIndicatorScaleMultiplier * float(currentBrushSize);
    indicator->SetPlacement({hit.point + IndicatorLift * hit.normal, LookRotation(hit.normal)});
    indicator->SetLocalScale({scale, scale, 1});
    indicator->SetActive(true);
}

void HiderDrawingMode::HideIndicator() {
    if (SceneObject* indicator = brushIndicator)
        indicator->SetActive(false);
}

void HiderDrawingMode::StartSound() {
    // Reset even while the loop plays, so each movement gives the sound its full linger time
    // again.
    _stopPaintingTimer = 0;
    if (_isAudioPlaying)
        return;
    if (localAudio) {
        localAudio->PlayPaintStart();
        localAudio->PlayPaintLoop();
    }
    // Set even without an audio source, so the timing in PaintAt runs the same way.
    _isAudioPlaying = true;
}

void HiderDrawingMode::StopSound() {
    if (_isAudioPlaying && localAudio)
        localAudio->StopPaintLoop();
    _isAudioPlaying = false;
}

// Breaks the stroke on the body but keeps the last pointer position, so PaintAlong can still
// follow a sweep that leaves the body and returns. Repeated calls change nothing more, which lets
// HandleBrush call it on every unpressed frame.
void HiderDrawingMode::EndStroke() {
    StopSound();
    _lastPainter = {};
    _wasPainting = false;
    _stopPaintingTimer = 0;
}

} // namespace Vantro
