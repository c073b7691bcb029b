#include "engine/camera/CameraRig.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

VirtualCamera* CameraRig::Live() const {
    for (auto camera = _cameras.rbegin(); camera != _cameras.rend(); ++camera)
        if (VirtualCamera* live = camera->Get(); live && live->IsActiveAndEnabled())
            return live;
    return nullptr;
}

void CameraRig::Step() {
    const std::vector<Handle<CameraBrain>> brains = _brains;
    for (const Handle<CameraBrain>& handle : brains)
        if (CameraBrain* brain = handle.Get(); brain && brain->IsActiveAndEnabled())
            Log::Guarded(brain->Object().Name(), [&] { brain->Step(Time::Delta()); });
}

void VirtualCamera::OnEnable() {
    std::vector<Handle<VirtualCamera>>& cameras = CameraRig::Get()._cameras;
    CameraRig::Remove(cameras, *this);
    cameras.emplace_back(this);
    // A camera that comes back starts afresh rather than ease in from where it was left.
    _isPlaced = false;
}

void VirtualCamera::OnDisable() {
    // Another camera may show the body from afar.
    ShowBody();
    CameraRig::Remove(CameraRig::Get()._cameras, *this);
}

void CameraBrain::OnEnable() {
    CameraRig::Get()._brains.emplace_back(this);
}

void CameraBrain::OnDisable() {
    CameraRig::Remove(CameraRig::Get()._brains, *this);
}

} // namespace Engine
