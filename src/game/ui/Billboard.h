#pragma once

#include "engine/render/Camera.h"
#include "game/Prelude.h"

namespace UI {

/// Turns its object the way the main camera faces, so that a name tag always reads straight on. It turns once the
/// cameras are in place, just before drawing.
class Billboard final : public Component {
public:
    /// Matches the cached camera's rotation, or looks the main camera up again for the next frame.
    void FaceCamera();

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    Handle<Camera> _mainCamera;
};

} // namespace UI
