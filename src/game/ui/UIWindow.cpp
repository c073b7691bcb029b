/*
 * Switches a window on and off through its object's active flag and its canvas group together.
 */
#include "game/ui/UIWindow.h"

namespace UI {

void UIWindow::OnCreate() {
    Group();
}

CanvasGroup& UIWindow::Group() {
    // Tested on each call, so Show and Hide also work before OnCreate has run.
    if (!_canvasGroup)
        _canvasGroup = Object().GetOrAdd<CanvasGroup>();
    return *_canvasGroup;
}

void UIWindow::Show() {
    CanvasGroup& group = Group();
    Object().SetActive(true);
    group.alpha = 1;
    group.interactable = true;
    group.blocksRaycasts = true;
    OnShow();
}

void UIWindow::Hide() {
    CanvasGroup& group = Group();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    Object().SetActive(false);
    OnHide();
}

} // namespace UI
