/*
 * Keeps a stack of open windows in which only the top one is meant to be showing. AwakeSingletone
 * must fill the type map before OpenWindow can find anything; opening hides the old top and pushes
 * the new window, and closing pops it and shows the one beneath. Each change of the stack ends in
 * UpdateCursorState, which reads the new top to set the cursor and the selection scope.
 */
#include "game/ui/UIManager.h"

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/MatchView.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/SettingMenu.h"

#include <algorithm>

namespace UI {

void UIManager::AwakeSingletone() {
    for (UIWindow* window : Object().GetAllInChildren<UIWindow>(Inactive::Include)) {
        window->Hide();
        // Keyed by the window's runtime type, the same key OpenWindow looks up. A second window of
        // a type is hidden too, but try_emplace keeps the first entry.
        _windowsMap.try_emplace(std::type_index(typeid(*window)), window);
    }
}

void UIManager::OnStart() {
    if (UIWindow* window = defaultWindow)
        OpenWindow(std::type_index(typeid(*window)));
}

UIWindow* UIManager::OpenWindow(std::type_index windowType) {
    // Checked before the stack, so a refused type gives null even when its window is already on
    // top.
    if (IsRefused(windowType))
        return nullptr;
    const auto entry = _windowsMap.find(windowType);
    if (entry == _windowsMap.end() || !entry->second)
        return nullptr;
    UIWindow& window = *entry->second;
    UIWindow* top = GetCurrentWindow();
    if (top == &window)
        return &window;
    if (top)
        top->Hide();
    // Only the top is compared, so a window lower down can be pushed again: with A and B open,
    // opening A gives A, B, A, and closing that leads back to B.
    _windowStack.emplace_back(window);
    window.Show();
    UpdateCursorState();
    return &window;
}

void UIManager::OpenWindowByReference(UIWindow* windowReference) {
    if (windowReference)
        OpenWindow(std::type_index(typeid(*windowReference)));
}

void UIManager::CloseCurrentWindow() {
    if (_windowStack.empty())
        return;
    UIWindow* closed = _windowStack.back();
    _windowStack.pop_back();
    if (closed)
        closed->Hide();
    if (UIWindow* top = GetCurrentWindow())
        top->Show();
    UpdateCursorState();
}

void UIManager::CloseAllWindows() {
    // Windows beneath are not shown on the way down, unlike with repeated calls to
    // CloseCurrentWindow.
    while (!_windowStack.empty()) {
        UIWindow* closed = _windowStack.back();
        _windowStack.pop_back();
        if (closed)
            closed->Hide();
    }
    UpdateCursorState();
}

UIWindow* UIManager::GetCurrentWindow() const {
    // Also null when the top handle's window no longer exists.
    return _windowStack.empty() ? nullptr : _windowStack.back().Get();
}

void UIManager::UpdateCursorState() {
    Input& input = Input::Get();
    UIWindow* top = GetCurrentWindow();
    const bool isPanel = top && !dynamic_cast<const GameplayMenu*>(top);
    // A panel takes the d-pad for choosing among its buttons; over the gameplay menu the d-pad is the game's.
    if (UISystem::Exists())
        UISystem::Get().SetSelectionScope(isPanel ? &top->Object() : nullptr);
    if (isPanel) {
        input.cursorVisible = true;
        input.cursorLocked = false;
        return;
    }
    input.cursorVisible = false;
    input.cursorLocked = !IsTouchBasedPlatform();
}

bool UIManager::IsTouchBasedPlatform() {
    return Input::Get().HasTouchscreen();
}

bool UIManager::IsRefused(std::type_index windowType) const {
    // The player can always reach the controls and the settings, even once the match is decided.
    if (windowType == typeid(GameplayMenu) || windowType == typeid(SettingMenu))
        return false;
    if (Vantro::MatchView::IsLocalCaught() || Vantro::MatchView::State() == Vantro::GameState::GameOver)
        return true;
    // Paint on an invisible body would not show, and the paint window would give the hider away.
    return windowType == typeid(PaintModeMenu) && Vantro::MatchView::IsLocalHiderInvisible();
}

} // namespace UI
