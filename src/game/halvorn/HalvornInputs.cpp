#include "game/halvorn/HalvornInputs.h"

#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "game/halvorn/PlayerInput.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/UIManager.h"

namespace Halvorn {

void HalvornInputs::MoveInput(Vec2 value) {
    if (disableMovement) {
        move = {};
        return;
    }
    move = SquaredLength(value) > 1 ? Normalized(value) : value;
}

void HalvornInputs::LookInput(Vec2 value) {
    const float sensitivity =
        Preferences::Exists() ? Preferences::Get().GetFloat(SensitivityKey, DefaultSensitivity) : DefaultSensitivity;
    look = value * (sensitivity / DefaultSensitivity);
}

void HalvornInputs::OnLook(Vec2 value) {
    if (cursorInputForLook)
        LookInput(value);
}

void HalvornInputs::SetCursorState(bool locked) {
    if (Input::Exists())
        Input::Get().cursorLocked = locked;
}

void HalvornInputs::OnFocusChanged(bool /*hasFocus*/) {
    // Only the state the human plays sets the cursor, and an open window keeps the cursor it needs: a bot's state, or
    // the human's under the settings window, would otherwise capture the cursor over the window.
    if (!IsDrivenByDevices())
        return;
    if (UI::UIManager::InstanceIsNotNull()) {
        UI::UIManager& windows = *UI::UIManager::Instance();
        const UI::UIWindow* top = windows.GetCurrentWindow();
        if (top && !dynamic_cast<const UI::GameplayMenu*>(top))
            return;
        // The window manager knows whether this device may lock the cursor at all.
        if (cursorLocked) {
            windows.UpdateCursorState();
            return;
        }
    }
    SetCursorState(cursorLocked);
}

bool HalvornInputs::IsDrivenByDevices() const {
    const PlayerInput* devices = Object().Get<PlayerInput>();
    return IsActiveAndEnabled() && devices && devices->HasActions();
}

} // namespace Halvorn
