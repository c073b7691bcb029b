#pragma once

#include "engine/scene/Scene.h"
#include "game/Prelude.h"

/// Base of the manager components, of which one instance is registered at a time. A second one is neither registered
/// nor destroyed.
template <class T>
class Singleton : public Component {
public:
    /// The registered instance. Without one, the scene is searched; null when that finds none.
    static T* Instance() {
        if (!_instance)
            if (T* found = Scene::Get().Find<T>())
                Register(*found);
        return static_cast<T*>(_instance.Get());
    }

    /// Whether an instance is registered; never searches.
    static bool InstanceIsNotNull() { return _instance != nullptr; }

protected:
    /// When true, a newly created instance takes the registration over.
    virtual bool ForceOverride() const { return false; }
    /// Runs once, when this instance becomes the registered one.
    virtual void AwakeSingletone() {}

    /// A subclass that overrides this is registered by the first Instance() instead.
    void OnCreate() override {
        Singleton& first = *Object().template Get<T>();
        if (!_instance || (ForceOverride() && _instance != &first))
            Register(first);
    }

private:
    static void Register(Singleton& instance) {
        _instance = instance;
        instance.AwakeSingletone();
    }

    static inline Handle<Singleton> _instance;
};
