#pragma once

#include "engine/physics/Physics.h"
#include "game/Prelude.h"

#include <functional>
#include <optional>

namespace Halvorn {
class HalvornInputs;
}
namespace Vantro::Audio {
class LocalAudioSource;
}
namespace Engine {
class Camera;
}

namespace Vantro {

class ColorPickerPipette;
class HiderTexturePainter;

/// The human hider painting its own body. While on, movement and look are locked and the cursor is free; the pointer
/// paints strokes onto whichever painted body lies under it, or, in pipette mode, picks the brush colour from the
/// screen. The painting window turns it on and off.
class HiderDrawingMode final : public Component {
public:
    /// A stroke's pointer moves are followed in steps of at most this many screen pixels, so a fast stroke leaves
    /// no gaps and bends with the body.
    static constexpr float StrokeStepPixels = 6;
    /// Most steps a single frame's pointer move is cut into.
    static constexpr int MaxStrokeSteps = 32;
    /// The paint sound stops after the brush has stood still this long.
    static constexpr float PaintSoundLinger = 0.15F;
    /// A hit point closer than this to the last one has not moved.
    static constexpr float StillDistance = 1e-4F;
    /// The brush indicator floats this far above the surface.
    static constexpr float IndicatorLift = 0.005F;

    /// The input state to lock; the one on the same object when not set.
    Handle<Halvorn::HalvornInputs> playerInputs;
    /// The screen colour picker; the one on the same object, or a new one, when not set.
    Handle<ColorPickerPipette> pipette;
    /// The camera that strokes are cast from; the main camera when not set.
    Handle<Camera> mainCamera;
    /// A flat marker shown on the body under the pointer while painting. Hidden when the component starts.
    Handle<SceneObject> brushIndicator;
    /// Indicator scale per unit of brush size.
    float brushIndicatorScaleMultiplier = 0.05F;
    /// Paint sounds; found on the input state's object, or among the parents, when not set.
    Handle<Audio::LocalAudioSource> localAudio;

    /// Whether paint mode is on.
    bool isDrawingModeActive = false;
    /// The colour strokes paint; white when the component starts.
    Color currentBrushColor = Colors::White;
    /// Brush radius in texture pixels, set by the painting window.
    int currentBrushSize = 5;
    /// The next press picks a colour from the screen instead of painting.
    bool isPipetteMode = false;

    /// Raised for each colour the pipette delivers, after it became the brush colour.
    Event<Color> OnColorPicked;
    /// Raised when pipette mode ends.
    Event<> OnPipetteModeEnded;

    /// Turns paint mode on or off.
    void ToggleDrawingMode(bool state);
    /// Stops any picking, and ends pipette mode if it was on.
    void CancelPipette();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void FindCollaborators();
    /// Ends picking and pipette mode once the pointer is let go; true when it did.
    bool EndPipetteOnRelease(bool pressed);
    void HandlePipette(bool freshPress, bool overUI);
    void HandleBrush(Vec2 pointer, bool pressed, bool overUI);
    /// Paints along the pointer's way from its last position to `pointer`, step by step.
    void PaintAlong(Vec2 pointer);
    /// Paints at the body hit under one screen point; false when no body is there.
    bool PaintAt(Vec2 screenPoint);
    /// The nearest hit on a painted body under a screen point.
    std::optional<RayHit> BodyHitAt(Vec2 screenPoint) const;
    void ShowIndicator(const RayHit& hit);
    void HideIndicator();
    void StartSound();
    void StopSound();
    void EndStroke();
    /// The match is over and this hider survived it: it stays frozen whatever the window does.
    bool IsFrozenSurvivor() const;

    bool _previousFireState = false;
    Handle<HiderTexturePainter> _lastPainter;
    Vec2 _lastUV;
    Vec2 _lastPointer;
    /// The pointer was pressed off the interface last frame, so `_lastPointer` is where this frame's stroke goes on.
    bool _hadPointer = false;
    bool _wasPainting = false;
    bool _isAudioPlaying = false;
    float _stopPaintingTimer = 0;
    Vec3 _lastHitPoint;
};

} // namespace Vantro
