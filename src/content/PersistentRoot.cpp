#include "content/PersistentRoot.h"

#include "game/abilities/Data.h"
#include "game/analytics/AppAnalyticsManager.h"
#include "game/analytics/GameAnalyticsManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainObject.h"
#include "game/shell/SceneController.h"

namespace Content {

SceneObject& BuildPersistentRoot() {
    SceneObject& root = SceneObject::CreateInactive("MainObject");
    // First, so that a later copy is doomed before its other parts come to life.
    root.Add<MainObject>();
    GameManager& manager = root.Add<GameManager>();
    manager.EventManager = root.Add<EventManager>();
    root.Add<Vantro::Core::SceneController>();
    root.Add<Vantro::Analytics::GameAnalyticsManager>();
    root.Add<Vantro::Analytics::AppAnalyticsManager>();
    root.SetActive(true);
    return root;
}

SceneObject& BuildSceneData() {
    SceneObject& object = SceneObject::CreateInactive("Data");
    object.Add<Data>();
    object.SetActive(true);
    return object;
}

} // namespace Content
