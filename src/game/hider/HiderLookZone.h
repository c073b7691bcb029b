#pragma once

#include "engine/ui/Pointer.h"
#include "game/halvorn/LookZone.h"

namespace Engine {
class Camera;
}

namespace Vantro {

/// The painting window's look zone: a drag beside the hider's body turns the camera, while a press on the body goes
/// through to the brush, and in pipette mode every press goes to the pipette. The drawing mode holds its brush while
/// this zone turns the camera.
class HiderLookZone final : public Halvorn::LookZone, public RaycastFilter {
public:
    /// Share of the screen's width, at each side, where a press always turns the camera, even over the body.
    static constexpr float EdgeStripShare = 0.15F;

    // Settings

    /// The camera whose rays find the body; the main camera when not set.
    Handle<Camera> mainCamera;
    /// World radius of the sphere cast through the pointer: a press this close to the body paints rather than turns.
    float hitBufferRadius = 0.3F;

    /// True while a painting window's zone follows a pointer; the drawing mode paints nothing meanwhile.
    static bool IsCameraRotating() { return _isCameraRotating; }

    /// False over the hider's body (away from the screen's side strips) and everywhere in pipette mode.
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnRotationStarted() override;
    void OnAllReleased() override;

    /// Whether a sphere of `hitBufferRadius` cast through the point meets a painted body.
    bool IsOverPaintedBody(Vec2 screenPoint) const;
    bool IsAnyRayOnPaintedBody(const Ray& ray) const;
    const Camera* RayCamera() const;

    static inline bool _isCameraRotating = false;
    bool _hasRotatedThisDrag = false;
    mutable std::uint64_t _cachedFrame = 0;
    mutable Vec2 _cachedPoint{-1};
    mutable bool _cachedAnswer = false;
};

} // namespace Vantro
