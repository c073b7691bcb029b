/*
 * Turns the safe area into anchors that are fractions of the screen, and polls every frame for a
 * change.
 */
#include "game/ui/SafeAreaPanel.h"

void SafeAreaPanel::OnCreate() {
    _rectTransform = Object().GetOrAdd<RectTransform>();
    ApplySafeArea();
}

void SafeAreaPanel::OnUpdate() {
    const Screen& screen = Screen::Get();
    if (screen.safeArea != lastSafeArea || screen.Orientation() != lastOrientation)
        ApplySafeArea();
}

void SafeAreaPanel::ApplySafeArea() {
    const Screen& screen = Screen::Get();
    const Vec2 size{screen.size};
    RectTransform* rect = _rectTransform.Get();
    if (size.x <= 0 || size.y <= 0 || !rect)
        return;
    lastSafeArea = screen.safeArea;
    lastOrientation = screen.Orientation();
    // On a 1000 x 2000 screen with y from 100 to 1900 free, the anchors run from (0, 0.05) to (1,
    // 0.95).
    rect->anchorMin = lastSafeArea.position / size;
    rect->anchorMax = lastSafeArea.Max() / size;
    rect->SetOffsets({0, 0}, {0, 0});
}
