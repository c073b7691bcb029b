/*
 * Turns a button click into a scene request on the event bus and loads nothing itself. OnCreate
 * must supply the button before OnEnable subscribes to it; the bus is looked up at each click.
 */
#include "game/ui/UILevelButton.h"

#include "engine/core/Log.h"
#include "game/shell/GameManager.h"

namespace UI {

void UILevelButton::OnCreate() {
    _button = Object().GetOrAdd<Button>();
}

void UILevelButton::OnEnable() {
    if (Button* button = _button)
        KeepWhileEnabled(button->OnClick.Subscribe(*this, &UILevelButton::OnLevelButtonClicked));
}

void UILevelButton::OnLevelButtonClicked() {
    EventManager* bus = Bus();
    if (!bus) {
        Log::Warning("[UILevelButton] Не найден GameManager или EventManager! Загрузка сцены невозможна.");
        return;
    }
    bus->OnLoadSceneRequested.Raise(targetSceneIndex);
}

} // namespace UI
