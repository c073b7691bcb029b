#pragma once

#include "game/shell/Singleton.h"
#include "game/ui/UIWindow.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace UI {

/// Shows the scene's windows one at a time through a stack, and sets the cursor for the one on top.
///
/// Every UIWindow among its children, inactive ones too, is found and hidden when the manager is set up. The first
/// window of each type is the one the manager opens.
class UIManager final : public Singleton<UIManager> {
public:
    /// Opened when the manager starts; may be empty.
    Handle<UIWindow> defaultWindow;

    /// Hides the top window and shows the one of that type above it. Null when it is refused, which happens for every
    /// type but the gameplay menu and the settings window while the human is caught or the match is over, and for the
    /// paint window while the human hider is invisible; null too when no window of that type exists. Opening the
    /// window already on top returns it and changes nothing.
    UIWindow* OpenWindow(std::type_index windowType);
    /// OpenWindow of T, as T.
    template <class T>
    T* OpenWindow() {
        return static_cast<T*>(OpenWindow(std::type_index(typeid(T))));
    }
    /// For button bindings: opens the window of the same type as `windowReference`; ignores null.
    void OpenWindowByReference(UIWindow* windowReference);

    /// Hides the top window and shows the one below it; nothing on an empty stack.
    void CloseCurrentWindow();
    /// Hides every open window.
    void CloseAllWindows();
    /// The top window, or null.
    UIWindow* GetCurrentWindow() const;

    /// Frees and shows the cursor for a panel, whose buttons the d-pad then chooses among; hides it over the gameplay
    /// menu or nothing, and locks it there unless the player is using touch.
    void UpdateCursorState();
    /// Whether the player is using a touchscreen.
    static bool IsTouchBasedPlatform();

protected:
    void AwakeSingletone() override;
    void OnStart() override;

private:
    /// Why a window of that type may not open now.
    bool IsRefused(std::type_index windowType) const;

    std::vector<Handle<UIWindow>> _windowStack;
    std::unordered_map<std::type_index, Handle<UIWindow>> _windowsMap;
};

} // namespace UI
