#include "game/shell/SceneController.h"

#include "engine/scene/Scene.h"
#include "game/shell/GameManager.h"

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
    Routine load = LoadScene(sceneIndex);
    co_await load;
}

} // namespace Vantro::Core
