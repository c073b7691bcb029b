#pragma once

#include "engine/render/Camera.h"
#include "game/Prelude.h"

#include <optional>

namespace UI {

/// Turns its object the way the main camera faces, so that a name tag always reads straight on. It turns once the
/// cameras are in place, just before drawing.
class Billboard final : public Component {
public:
    /// Metres from the camera within which the object shrinks with its distance, so that a tag beside the camera
    /// looks no bigger than one this far away and never covers the view. 0 keeps its size at any distance.
    float nearDistance = 0;

    /// Matches the cached camera's rotation, or looks the main camera up again for the next frame.
    void FaceCamera();

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void KeepApparentSize(const Camera& camera);

    Handle<Camera> _mainCamera;
    /// The local scale it was given, which the shrinking starts from.
    std::optional<Vec3> _baseScale;
};

} // namespace UI
