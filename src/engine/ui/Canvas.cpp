/*
 * Works out a canvas's scale, size and target matrix, registers it with the UI system while
 * enabled, and walks up the tree to decide whether an element may take input.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"

namespace Engine {

float Canvas::ScaleFactor() const {
    if (space == Space::World)
        return 1;
    const Vec2 screen{Screen::Get().size};
    // The smaller ratio wins: 1920 x 1200 gives min(1.5, 1.67) = 1.5 and a layout of 1280 x 800.
    // The floor keeps Size from dividing by zero when the screen has no area.
    return std::max(std::min(screen.x / ReferenceSize.x, screen.y / ReferenceSize.y), 1e-3F);
}

Vec2 Canvas::Size() const {
    if (space == Space::Screen)
        return Vec2{Screen::Get().size} / ScaleFactor();
    const RectTransform* root = Object().Get<RectTransform>();
    return root ? root->sizeDelta : Vec2{};
}

Mat4 Canvas::CanvasToTarget() const {
    if (space == Space::World)
        return Object().LocalToWorld();
    const float scale = ScaleFactor();
    const RectTransform* root = Object().Get<RectTransform>();
    const Vec2 pivot = root ? root->pivot : Vec2{0.5F};
    return Compose(Vec3{pivot * Size() * scale, 0}, {}, Vec3{scale, scale, 1});
}

void Canvas::OnCreate() {
    Object().GetOrAdd<RectTransform>();
}

void Canvas::OnEnable() {
    if (UISystem::Exists())
        UISystem::Get().Register(*this);
}

void Canvas::OnDisable() {
    if (UISystem::Exists())
        UISystem::Get().Unregister(*this);
}

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const CanvasGroup* group = at->Get<CanvasGroup>();
        if (group && group->IsActiveAndEnabled() && !group->interactable)
            return false;
        // Tested after the group, so a group on the canvas's own object still counts while those
        // further up do not.
        if (at->Get<Canvas>())
            break;
    }
    return true;
}

} // namespace Engine
