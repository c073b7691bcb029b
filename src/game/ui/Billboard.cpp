#include "game/ui/Billboard.h"

#include "engine/render/Graphics.h"

namespace UI {

void Billboard::OnStart() {
    _mainCamera = Camera::Main();
}

void Billboard::OnEnable() {
    if (Graphics::Exists())
        KeepWhileEnabled(Graphics::Get().OnBeforeRender.Subscribe(*this, &Billboard::FaceCamera));
}

void Billboard::FaceCamera() {
    // A camera found again here turns the tag from the next frame on.
    if (const Camera* camera = _mainCamera)
        Object().SetRotation(camera->Object().Rotation());
    else
        _mainCamera = Camera::Main();
}

} // namespace UI
