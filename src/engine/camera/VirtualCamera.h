#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// A viewpoint that the CameraBrain can show. The one enabled last is live.
///
/// It sits `distance` behind its follow target and looks the way the target does. Its own object's roll is added.
class VirtualCamera final : public Component {
public:
    Handle<SceneObject> follow;
    /// 0 for a first-person view.
    float distance = 0;
    /// Added last, in the camera's own axes.
    Vec3 offset;
    /// The camera moves in rather than pass through these.
    LayerMask obstacles;
    float fieldOfView = 60;
};

/// How the view passes from one virtual camera to the next.
struct CameraBlend {
    enum class Style { Cut, EaseInOut };

    Style style = Style::EaseInOut;
    float duration = 0.5F;

    bool operator==(const CameraBlend&) const = default;
};

/// Moves the Camera on its object to the live virtual camera, after each frame's late updates.
class CameraBrain final : public Component {
public:
    CameraBlend defaultBlend;
};

} // namespace Engine
