#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/System.h"

namespace Engine {

/// Knows the enabled virtual cameras and brains, and moves the views once a frame after the late updates.
class CameraRig final : public System<CameraRig> {
public:
    CameraRig() = default;

    /// The virtual camera enabled last, or null.
    VirtualCamera* Live() const;
    /// Lets every enabled brain move its camera by the frame's game time.
    void Step();

private:
    friend class VirtualCamera;
    friend class CameraBrain;

    template <class T>
    static void Remove(std::vector<Handle<T>>& list, const T& item) {
        std::erase_if(list, [&](const Handle<T>& entry) { return !entry || entry == &item; });
    }

    /// In the order they were enabled.
    std::vector<Handle<VirtualCamera>> _cameras;
    std::vector<Handle<CameraBrain>> _brains;
};

} // namespace Engine
