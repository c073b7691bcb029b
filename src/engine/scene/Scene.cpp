/*
 * Carries out the steps of a frame and swaps one scene for another. Components enter the start and
 * update lists through Enlist, and the Run functions walk those lists while hooks may be adding to
 * them. Load and the doomed lists only record requests, which RunPendingLoad and DestroyDoomed act
 * on later.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

namespace Engine {

bool Scene::Load(int index) {
    if (index < 0 || index >= std::ssize(_sceneList)) {
        Log::Error("Cannot load scene {}: there are {} scenes", index, _sceneList.size());
        return false;
    }
    if (!_sceneList[std::size_t(index)].build) {
        Log::Error("Cannot load scene {}: \"{}\" has nothing to build yet", index, _sceneList[std::size_t(index)].name);
        return false;
    }
    // A refused request returns before this, so it leaves an earlier pending one in place.
    _pendingIndex = index;
    return true;
}

void Scene::Enlist(Component& component) {
    if (!component._isStarted)
        _starting.emplace_back(component);
    // A disabled component keeps its place in the lists and RunHook skips it, so enabling it again
    // must not add it twice.
    if (std::exchange(component._isListed, true))
        return;
    if (component._updates)
        _updating.emplace_back(component);
    if (component._updatesLate)
        _updatingLate.emplace_back(component);
}

// _isStarted is set last in the condition, so a component disabled before its turn is dropped
// unstarted, and Enlist queues it again when it is next enabled. One queued twice still starts
// once.
void Scene::RunStarts() {
    // What a start hook enables starts in this same pass.
    while (!_starting.empty())
        for (Component* component : std::exchange(_starting, {}))
            if (component && component->_isLive && !component->IsDoomed() &&
                !std::exchange(component->_isStarted, true))
                component->Call(&Component::OnStart);
}

void Scene::RunHook(std::vector<Handle<Component>>& components, void (Component::*hook)()) {
    std::erase(components, nullptr);
    // By index, since hooks add to the list; what they add has not started yet.
    for (std::size_t i = 0, count = components.size(); i < count; ++i)
        if (Component* component = components[i]; component && component->_isLive && component->_isStarted)
            component->Call(hook);
}

void Scene::RunTasks(Task::Pass pass) {
    // The count is taken first: if one of three tasks schedules a fourth, that one waits for a
    // later pass. Finished tasks are erased only after the loop, which keeps the indices valid.
    for (std::size_t i = 0, count = _tasks.size(); i < count; ++i)
        _tasks[i]->Run(pass);
    std::erase_if(_tasks, [](const auto& task) { return task->IsFinished(); });
}

void Scene::NotifyFocus(bool hasFocus) {
    const std::vector<Component*> all = FindAll<Component>();
    // Handles replace the raw pointers because one component's hook may destroy another further
    // along; its handle then reads as null.
    for (Component* component : std::vector<Handle<Component>>{all.begin(), all.end()})
        if (component && component->_isLive)
            Log::Guarded("a focus change", [&] { component->OnFocusChanged(hasFocus); });
}

void Scene::DrawSelected(DebugDraw& draw) const {
    if (!selected || !selected->IsActiveInHierarchy())
        return;
    for (Component* component : selected->GetAllInChildren<Component>())
        Log::Guarded("a preview", [&] { component->OnDrawSelected(draw); });
}

void Scene::DestroyDoomed() {
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        // The list is emptied before it is walked, so what a destroy hook dooms lands in a fresh
        // list and is picked up by the outer loop.
        for (Component* component : std::exchange(_doomedComponents, {}))
            if (component)
                component->DestroyImmediately();
        SceneObject::DestroyTogether(std::exchange(_doomedObjects, {}));
    }
}

void Scene::DestroyRoots(bool persistentToo) {
    const auto goes = [&](const SceneObject* root) { return persistentToo || !root->_isPersistent; };
    // Again and again, since a destroy hook may leave a new object behind.
    while (std::ranges::any_of(_roots, goes)) {
        for (SceneObject* root : _roots)
            if (goes(root))
                root->Destroy();
        DestroyDoomed();
    }
}

void Scene::RunPendingLoad() {
    if (!_pendingIndex)
        return;
    // Cleared before any hook or build runs, so a Load called from one of them stays pending for
    // the next call.
    const int index = *std::exchange(_pendingIndex, std::nullopt);

    // Before the first load the index is -1, so objects that already exist are kept and no notice
    // is raised.
    if (_index >= 0) {
        DestroyRoots(false);
        Log::Guarded("the scene-unloaded notice", [this] { OnUnloaded.Raise(); });
    }

    const SceneDefinition& definition = _sceneList[std::size_t(index)];
    _index = index;
    _name = definition.name;
    _isBuilding = true;
    Log::Guarded(_name, definition.build);
    _isBuilding = false;

    // Given a copy of the roots, since the hooks this sets off may add to _roots.
    SceneObject::RefreshActive(std::vector{_roots});
    DestroyDoomed();
}

void Scene::DestroyEverything() {
    DestroyRoots(true);
    // Cleared last, because components cancel their tasks through weak pointers that need the
    // scene's owning ones.
    _tasks.clear();
}

} // namespace Engine
