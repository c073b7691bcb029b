#pragma once

#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Renderer;

/// Where a camera is, which way it looks and how wide it sees.
struct CameraShot {
    Vec3 position;
    Quat rotation;
    /// Vertical, in degrees.
    float fieldOfView = 60;
};

/// How a virtual camera places itself around its follow target.
enum class CameraBody {
    /// Behind the target by the camera distance, over its shoulder, looking the way the target does.
    ThirdPersonFollow,
    /// Back from the target by the camera distance along the camera's own forward; the camera keeps its object's
    /// rotation.
    Framing,
};

/// A viewpoint that the CameraBrain can show. The one enabled last is live.
///
/// It sits `distance` behind its follow target and looks the way the target does. Its own object's roll is added.
class VirtualCamera final : public Component {
public:
    /// What the camera follows; with nothing, it stands where its own object is and looks the way it does.
    Handle<SceneObject> follow;
    CameraBody body = CameraBody::ThirdPersonFollow;
    /// The camera distance of either body. 0 for a first-person view.
    float distance = 0;
    /// From the follow target to the point the third-person camera circles, in the target's heading: sideways for a
    /// view over the shoulder, up for one from above.
    Vec3 shoulderOffset;
    /// Added last, in the camera's own axes.
    Vec3 offset;
    /// The camera moves in rather than pass through these.
    LayerMask obstacles;
    /// How near the camera's centre may come to an obstacle.
    float obstacleRadius = 0.2F;
    /// Seconds to ease back out once an obstacle no longer stands in the way; moving in is immediate.
    float recoveryTime = 0.3F;
    /// Seconds by which the camera trails a moving target; 0 keeps it fixed to the target.
    float damping = 0;
    /// Vertical, in degrees; handed to the Camera that shows this one.
    float fieldOfView = 60;
    /// The followed body, whose renderers are hidden while the camera is nearer its pivot than `hideBodyDistance`, as
    /// when an obstacle pulls it in, so that the view never shows the inside of the body.
    Handle<SceneObject> hiddenBody;
    /// Metres from the pivot; 0 never hides the body.
    float hideBodyDistance = 0;

    /// Where the camera stood when the rig last placed it.
    const CameraShot& Shot() const { return _shot; }
    /// Whether the camera is so near that it keeps renderers of `hiddenBody` switched off.
    bool IsHidingBody() const { return !_hiddenRenderers.empty(); }
    /// The camera distance in use: `distance`, or less while an obstacle is in the way.
    float PulledDistance() const { return _pulledDistance; }

private:
    friend class CameraBrain;
    friend class CameraRig;

    void OnEnable() override;
    void OnDisable() override;

    /// Places the camera for this frame, once however often it is asked. `snap` skips the damping and easing, as after
    /// a teleport.
    void Place(float seconds, bool snap);
    /// How far back from `pivot` the camera can go toward `back` before it meets an obstacle.
    float Reach(Vec3 pivot, Vec3 back, float wanted) const;
    /// Hides or shows the body's renderers as the camera comes near its pivot or leaves it.
    void UpdateHiddenBody(float nearness);
    /// Shows again exactly the renderers this camera hid.
    void ShowBody();

    CameraShot _shot;
    /// The renderers hidden while the camera is near, each to be shown again when it leaves.
    std::vector<Handle<Renderer>> _hiddenRenderers;
    Vec3 _followed;
    float _pulledDistance = 0;
    bool _isPlaced = false;
    std::uint64_t _placedFrame = 0;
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
    /// Read when the live camera changes. While it is a cut, the live camera's damping is skipped too, so a teleport
    /// is instant.
    CameraBlend defaultBlend;

    /// The virtual camera shown, or being blended to; null when none is enabled.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blendDuration > 0; }

private:
    friend class CameraRig;

    void OnEnable() override;
    void OnDisable() override;

    void Step(float seconds);
    void StartBlend(VirtualCamera* from);
    void Show(const CameraShot& shot);

    Handle<VirtualCamera> _live;
    /// The camera blended from, while it is still enabled; otherwise the blend starts from `_fromShot`.
    Handle<VirtualCamera> _from;
    CameraShot _fromShot;
    CameraShot _shown;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    bool _hasShown = false;
};

} // namespace Engine
