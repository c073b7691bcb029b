#pragma once

#include "game/Prelude.h"

namespace Engine {
class VirtualCamera;
}
namespace Halvorn {
class HalvornInputs;
}

/// A gentle sideways-and-down sway of the first-person view while walking, and a rise and return after landing.
class CameraGlideEffect final : public Component {
public:
    /// Smoothing time with which the sway settles when the hunter stops in the air.
    static constexpr float SettleTime = 0.1F;

    /// The camera whose offset is moved.
    Handle<VirtualCamera> cameraOffset;
    /// The hunter's input state: its move and ground flag.
    Handle<Halvorn::HalvornInputs> _input;
    /// Sway amplitude, m.
    float maxDistance = 0.05F;
    /// Sway rate.
    float speed = 2;
    /// Length of one sway phase, in units of time × speed.
    float smoothTime = 1.5F;

    // End of jump

    /// Height the offset rises to after landing; the scene keeps it small.
    float maxY = 1;
    /// Seconds of the rise, and of the return.
    float jumpDurationStart = 1;
    float jumpDurationEnd = 1;

    bool IsLanding() const { return !_allowMoveEffect; }

private:
    void OnUpdate() override;

    /// One step of the sway; a direction of 0 settles it.
    void Sway(int direction);
    void StartLanding();
    Vec3 Offset() const;
    void SetOffset(Vec3 offset);

    bool _startDirectionAvailable = true;
    float _time = 0;
    int _direction = 1;
    Vec3 _velocity;
    bool _allowMoveEffect = true;
    bool _jumped = false;
};
