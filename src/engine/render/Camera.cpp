/*
 * Keeps a list of the enabled cameras and turns a camera's settings into matrices, rays and screen
 * points. OnEnable and OnDisable maintain the list that Main and All read. World points go through
 * ViewMatrix and then ProjectionMatrix, while rays run back through the inverse of the same
 * product, so the two directions agree. Both take the aspect from ScreenSize.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"

namespace Engine {

namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras())
        if (camera->Object().Tag() == MainTag)
            return camera;
    return nullptr;
}

// The span looks straight into the list, so enabling or disabling a camera while walking it can
// invalidate it.
std::span<Camera* const> Camera::All() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

// Each side is at least 1, which keeps the aspect and the divide in ScreenPointToRay finite.
Int2 Camera::ScreenSize() const {
    return Screen::Exists() ? glm::max(Screen::Get().size, Int2{1}) : Int2{1};
}

Mat4 Camera::ViewMatrix() const {
    // Scale on the camera's object must not squash the view.
    return glm::inverse(Compose(Object().Position(), Object().Rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearZ = std::max(nearPlane, 1e-4F);
    // The far plane is at least twice the near one, so the depth range cannot collapse to zero.
    const float farZ = std::max(farPlane, nearZ * 2);
    if (orthographicSize) {
        const float halfHeight = *orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearZ, farZ);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-2F, 179.F)), aspect, nearZ, farZ);
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Int2 size = ScreenSize();
    const Mat4 toWorld = glm::inverse(ProjectionMatrix(float(size.x) / float(size.y)) * ViewMatrix());
    // Maps 0..1 to -1..1: the middle, (0.5, 0.5), becomes (0, 0).
    const Vec2 ndc = point * 2.F - 1.F;
    const Vec4 nearPoint = toWorld * Vec4{ndc, -1, 1};
    const Vec4 farPoint = toWorld * Vec4{ndc, 1, 1};
    const Vec3 origin = Vec3{nearPoint} / nearPoint.w;
    const Vec3 direction = Normalized(Vec3{farPoint} / farPoint.w - origin);
    // A direction too short to normalize falls back to the object's forward axis.
    return {origin, IsZero(direction) ? Object().Forward() : direction};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    return ViewportPointToRay(point / Vec2{ScreenSize()});
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Int2 size = ScreenSize();
    const Vec3 viewPoint = TransformPoint(ViewMatrix(), point);
    const Vec4 clip = ProjectionMatrix(float(size.x) / float(size.y)) * Vec4{viewPoint, 1};
    // A point behind the camera would flip through the divide; its depth still tells the caller.
    const float w = std::abs(clip.w) > 1e-8F ? clip.w : 1e-8F;
    const Vec2 ndc = Vec2{clip} / w;
    // The middle of an 800x600 screen, ndc (0, 0), comes out as (400, 300).
    return {(ndc * 0.5F + 0.5F) * Vec2{size}, viewPoint.z};
}

Bitmap Camera::Render(Int2 size) const {
    return Graphics::Get().RenderCamera(*this, size);
}

} // namespace Engine
