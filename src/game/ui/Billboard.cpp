/*
 * Copies the main camera's rotation to the object just before rendering and, when nearDistance is
 * positive, scales it down close to the camera.
 */
#include "game/ui/Billboard.h"

#include "engine/render/Graphics.h"

#include <algorithm>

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
    if (const Camera* camera = _mainCamera) {
        Object().SetRotation(camera->Object().Rotation());
        KeepApparentSize(*camera);
    } else {
        _mainCamera = Camera::Main();
    }
}

void Billboard::KeepApparentSize(const Camera& camera) {
    if (nearDistance <= 0)
        return;
    // Taken once, before the first scaling, so each frame starts from the original scale and the
    // shrinking does not compound.
    if (!_baseScale)
        _baseScale = Object().LocalScale();
    const float distance = glm::distance(Object().Position(), camera.Object().Position());
    // With nearDistance 4, a tag 1 metre away gets a quarter of its scale; from 4 metres on it has
    // all of it.
    Object().SetLocalScale(*_baseScale * std::min(1.0F, distance / nearDistance));
}

} // namespace UI
