/*
 * Turns a load request from the event bus into a routine that opens the loading window and then
 * waits for the new scene. The free LoadScene does the same wait without a window. Both yield a
 * frame at a time while the load is pending.
 */
#include "game/shell/SceneController.h"

#include "engine/scene/Scene.h"
#include "game/shell/GameManager.h"
#include "game/ui/UIManager.h"

namespace Vantro::Core {

void SceneController::OnEnable() {
    if (EventManager* bus = Bus())
        KeepWhileEnabled(bus->OnLoadSceneRequested.Subscribe(*this, &SceneController::HandleLoadSceneRequested));
}

void SceneController::HandleLoadSceneRequested(int sceneIndex) {
    StartRoutine(LoadBehindWindow(sceneIndex));
}

Routine LoadScene(int sceneIndex) {
    Scene& scene = Scene::Get();
    if (!scene.Load(sceneIndex))
        co_return;
    while (scene.IsLoadPending())
        co_await NextFrame{};
}

Routine SceneController::LoadBehindWindow(int sceneIndex) {
    UI::UIManager* windows = UI::UIManager::Instance();
    // With no UI manager the pointer is null and the scene still loads, just without a window.
    const UI::UIWindow* loadingWindow = windows ? windows->OpenWindow<UI::LoadingWindow>() : nullptr;
    Scene& scene = Scene::Get();
    if (!scene.Load(sceneIndex)) {
        // Nothing is coming, so the player must not be left behind the window.
        if (loadingWindow && windows->GetCurrentWindow() == loadingWindow)
            windows->CloseCurrentWindow();
        co_return;
    }
    while (scene.IsLoadPending())
        co_await NextFrame{};
}

} // namespace Vantro::Core
