#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// Whether a search through children also enters those that are switched off.
enum class Inactive { Skip, Include };

/// A node of the scene: a name, a transform, components and children. The Scene owns it; refer to it by Handle.
class SceneObject final : public Tracked {
public:
    /// A new, active root object.
    static SceneObject& Create(std::string name);
    /// A new root that is switched off, so that it can be put together before any hook sees it.
    static SceneObject& CreateInactive(std::string name);
    /// A new child, placed relative to this object and on its layer.
    SceneObject& AddChild(std::string name, Vec3 localPosition = {}, Quat localRotation = {});

    /// Destroys the object, its components and its children at the end of the frame.
    void Destroy();
    /// The same after that much game time.
    void DestroyAfter(float seconds);
    /// The same, now. No function of any of its components may be running.
    void DestroyImmediately();
    /// True once it, or a parent, waits to be destroyed.
    bool IsDoomed() const;
    /// Lets this object's root survive scene loads.
    void KeepAcrossScenes() { Root()._isPersistent = true; }

    const std::string& Name() const { return _name; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    Layer GetLayer() const { return _layer; }
    /// Of this object only; children made afterwards inherit it.
    void SetLayer(Layer layer) { _layer = layer; }

    /// Runs the creation, enable or disable hooks of the whole subtree at once.
    void SetActive(bool active);
    bool IsActiveSelf() const { return _isActiveSelf; }
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }

    // Hierarchy

    SceneObject* Parent() const { return _parent; }
    /// The topmost parent, or this object.
    SceneObject& Root();
    /// In the order they were added. Copy the list before a loop that adds, moves or immediately destroys children.
    std::span<SceneObject* const> Children() const { return _children; }
    /// True for `ancestor` itself and everything below it.
    bool IsWithin(const SceneObject& ancestor) const;
    /// The first object of that name below this one, active or not.
    SceneObject* FindDescendant(std::string_view name) const;
    /// Makes this the last child of `parent`, or a root. The local transform is kept.
    void SetParent(SceneObject* parent);

    // Transform

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Vec3{LocalToWorld()[3]}; }
    Quat Rotation() const;
    Placement GetPlacement() const { return {Position(), Rotation()}; }
    /// The length of each local axis in the world.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPlacement(const Placement& placement);

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    /// The world rotation about the vertical, in [0, 360).
    float Yaw() const { return ToEuler(Rotation()).y; }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 PointToWorld(Vec3 local) const { return TransformPoint(LocalToWorld(), local); }
    Vec3 PointToLocal(Vec3 world) const { return TransformPoint(WorldToLocal(), world); }

    // Components. In a search, T may also be a base class or an interface.

    /// Adds a component; on an active object it is created and enabled before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        static_cast<Component&>(added).Describe<T>();
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    /// The first T on this object, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : _components)
            if (T* match = component->As<T>())
                return match;
        return nullptr;
    }

    /// Every T on this object.
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    /// The first T on this object or, failing that, on its nearest parent that has one.
    template <class T>
    T* GetInParents() const {
        T* match = Get<T>();
        return match || !_parent ? match : _parent->GetInParents<T>();
    }

    /// The first T on this object or below it, depth first.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* match = Get<T>())
            return match;
        for (const SceneObject* child : _children)
            if (child->IsSearched(inactive))
                if (T* match = child->GetInChildren<T>(inactive))
                    return match;
        return nullptr;
    }

    /// Every T on this object and below it, depth first.
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        CollectInChildren(found, inactive);
        return found;
    }

private:
    friend class Component;
    friend class Scene;

    SceneObject(std::string name, SceneObject* parent, bool active);
    ~SceneObject() = default;

    bool IsSearched(Inactive inactive) const { return _isActiveSelf || inactive == Inactive::Include; }

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : _components)
            if (T* match = component->As<T>())
                found.push_back(match);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, Inactive inactive) const {
        Collect(found);
        for (const SceneObject* child : _children)
            if (child->IsSearched(inactive))
                child->CollectInChildren(found, inactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void Remove(const Component& component);
    std::vector<SceneObject*>& Siblings() const;
    /// Brings the subtree's active flags up to date and lists the components whose object changed.
    void PropagateActive(std::vector<Handle<Component>>& affected);
    static void RefreshActive(std::span<SceneObject* const> objects);
    static void DestroyTogether(const std::vector<Handle<SceneObject>>& objects);
    void Free();
    void InvalidateWorld();

    std::string _name;
    std::string _tag;
    SceneObject* _parent;
    /// Owned: an object frees its children.
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1};
    mutable Mat4 _localToWorld;
    mutable Quat _worldRotation;
    /// When set, it is set on every descendant too.
    mutable bool _isWorldStale = true;

    Layer _layer = Layer::Default;
    bool _isActiveSelf;
    bool _isActiveInHierarchy = false;
    bool _isPersistent = false;
    bool _isDoomed = false;
};

/// A recipe for an object: builds its tree under a root from SceneObject::CreateInactive, and returns that root.
using ObjectTemplate = std::function<SceneObject&()>;

/// Builds a template, puts it at `placement` (relative to `parent`, if there is one) and activates it.
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Placement& placement = {},
                         SceneObject* parent = nullptr);

} // namespace Engine
