#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <span>

namespace Engine {

/// A view of the scene along its object's forward axis. The main camera is drawn to the screen each frame; any other
/// only when told to Render.
class Camera final : public Component {
public:
    /// The tag that makes a camera's object the main one.
    static constexpr std::string_view MainTag = "MainCamera";

    /// The enabled camera whose object has MainTag, or null. Cheap.
    static Camera* Main();

    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// When set, the view is orthographic and this is half its height.
    std::optional<float> orthographicSize;
    float nearPlane = 0.1F;
    float farPlane = 200;
    /// The background; when unset, the sky of the scene's Lighting.
    std::optional<Color> clearColor;
    LayerMask cullingMask = LayerMask::All();

    /// The ray through a point of the screen, where (0, 0) is bottom left and (1, 1) top right.
    Ray ViewportPointToRay(Vec2 point) const;
    /// The ray through a point of the screen, in pixels.
    Ray ScreenPointToRay(Vec2 point) const;
    /// The point's place on the screen in pixels, with its depth in front of the camera as z.
    Vec3 WorldToScreenPoint(Vec3 point) const;

    /// Draws the view off screen, now, and reads it back. It has the main view's lighting, and no UI, cutout or edge
    /// blending. Works in the middle of an update, and on a disabled camera. Empty, with an error logged, for a size
    /// larger than the GPU can draw.
    Bitmap Render(Int2 size) const;

    /// From the world to the camera's space: +Z ahead, +Y up.
    Mat4 ViewMatrix() const;
    /// From the camera's space to clip space, for a target of that shape.
    Mat4 ProjectionMatrix(float aspect) const;
    /// Every enabled camera, in the order they were enabled.
    static std::span<Camera* const> All();

private:
    void OnEnable() override;
    void OnDisable() override;

    Int2 ScreenSize() const;
};

} // namespace Engine
