#pragma once

#include "engine/core/System.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace Engine {

/// One entry of the app's scene list.
struct SceneDefinition {
    std::string name;
    /// Makes the scene's objects. No hook runs until it returns, so it can set fields in any order. Empty holds a
    /// scene's place in the list before it exists; loading it is refused.
    std::function<void()> build;
};

/// All objects that exist, and the loading of one scene in place of another.
class Scene final : public System<Scene> {
public:
    Scene() = default;
    ~Scene() { DestroyEverything(); }

    /// Raised when the old scene's objects are gone and before the new scene's are made.
    Event<> OnUnloaded;

    /// False stands for a scene that is being edited rather than played.
    bool isPlaying = true;
    /// The object whose components draw their previews.
    Handle<SceneObject> selected;

    /// The list that Load indexes.
    void SetSceneList(std::vector<SceneDefinition> scenes) { _sceneList = std::move(scenes); }
    /// Replaces the scene after this frame; the last request wins. An index that does not exist, or whose scene has
    /// nothing to build, is logged as an error and gives false.
    bool Load(int index);
    bool IsLoadPending() const { return _pendingIndex.has_value(); }
    /// Index of the loaded scene; -1 before the first load.
    int Index() const { return _index; }
    /// Name of the loaded scene; empty before the first load.
    const std::string& Name() const { return _name; }

    /// In the order they were made.
    std::span<SceneObject* const> Roots() const { return _roots; }

    /// Every T on an active object that is not about to be destroyed, whether or not its creation hook has run.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const SceneObject* root : _roots)
            if (root->IsActiveInHierarchy())
                root->CollectInChildren(found, Inactive::Skip);
        std::erase_if(found, [](const T* component) { return component->IsDoomed(); });
        return found;
    }

    /// The first of FindAll, or null. It walks the whole scene.
    template <class T>
    T* Find() const {
        const std::vector<T*> found = FindAll<T>();
        return found.empty() ? nullptr : found.front();
    }

    // The steps of a frame, for the Application.

    void RunStarts();
    void RunUpdates() { RunHook(_updating, &Component::OnUpdate); }
    void RunTasks(Task::Pass pass);
    void RunLateUpdates() { RunHook(_updatingLate, &Component::OnLateUpdate); }
    void NotifyFocus(bool hasFocus);
    void DrawSelected(DebugDraw& draw) const;
    void DestroyDoomed();
    void RunPendingLoad();
    void DestroyEverything();

private:
    friend class Component;
    friend class SceneObject;

    void Enlist(Component& component);
    void RunHook(std::vector<Handle<Component>>& components, void (Component::*hook)());
    void DestroyRoots(bool persistentToo);

    std::vector<SceneDefinition> _sceneList;
    std::optional<int> _pendingIndex;
    int _index = -1;
    std::string _name;
    bool _isBuilding = false;

    std::vector<SceneObject*> _roots;
    std::vector<Handle<Component>> _starting;
    std::vector<Handle<Component>> _updating;
    std::vector<Handle<Component>> _updatingLate;
    std::vector<std::shared_ptr<Task>> _tasks;
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
};

} // namespace Engine
