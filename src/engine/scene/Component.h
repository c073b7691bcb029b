#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class DebugDraw;
class SceneObject;
class Tween;

/// A behaviour attached to a SceneObject. Subclasses override the hooks they need; an exception from a hook is logged
/// and ends that call only.
///
/// Other engine folders offer further hooks as small interfaces to inherit beside this class, such as TriggerListener
/// and PointerHandler.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    /// The object this is attached to. Not yet available in the constructor.
    SceneObject& Object() const { return *_object; }

    bool IsEnabled() const { return _isEnabled; }
    /// Runs OnEnable or OnDisable at once when the object is active.
    void SetEnabled(bool enabled);
    /// True from OnEnable to OnDisable.
    bool IsActiveAndEnabled() const { return _isLive; }

    /// Removes the component at the end of the frame.
    void Destroy();
    /// Removes the component now. None of its functions may be running.
    void DestroyImmediately();
    /// True once it, or its object, waits to be destroyed.
    bool IsDoomed() const;

    /// Runs `routine` at once up to its first wait. It survives this component being disabled, and ends, running its
    /// destructors, when the object is deactivated or the component destroyed. On an inactive object it never begins.
    TaskHandle StartRoutine(Routine routine);
    /// Calls `call` once, after that much game time, unless the component is destroyed first.
    TaskHandle After(float seconds, std::function<void()> call);
    /// Calls `tick` every that much game time until cancelled or the component is destroyed.
    TaskHandle Every(float seconds, std::function<void()> tick);
    /// Plays `tween` until it ends, is cancelled or the component is destroyed.
    TaskHandle Play(Tween tween);

    /// Keeps a subscription for as long as the component lives: `Keep(bus.OnWhistle.Subscribe(*this, &Bot::Hear))`.
    void Keep(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    /// Keeps a subscription until the component is next disabled.
    void KeepWhileEnabled(Subscription subscription) { _subscriptionsWhileEnabled.push_back(std::move(subscription)); }

protected:
    Component() = default;

    /// Once, when the object is first active, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update, at the start of a frame.
    virtual void OnStart() {}
    /// Each frame while enabled, paused frames too. Components update in the order they were first enabled.
    virtual void OnUpdate() {}
    /// Each frame while enabled, after animation and trigger contacts.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only if OnCreate ran. The rest of the object, and everything destroyed along with it, can still be reached.
    virtual void OnDestroy() {}

    /// The object or a parent has moved since its world transform was last read. Only take note here.
    virtual void OnTransformChanged() {}
    /// The app's window gained or lost the focus.
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    /// Draws a preview, while the object is the scene's selected one.
    virtual void OnDrawSelected(DebugDraw& /*draw*/) {}

private:
    friend class Scene;
    friend class SceneObject;

    /// A variable whose address stands for the type T.
    template <class T>
    static inline char _typeTag = 0;

    template <class T>
    void Describe() {
        using Hook = void (Component::*)();
        _type = &_typeTag<T>;
        // Most components have no per-frame work, and are kept off the frame's lists.
        _updates = !requires {
            requires std::same_as<decltype(&T::OnUpdate), Hook>;
        };
        _updatesLate = !requires {
            requires std::same_as<decltype(&T::OnLateUpdate), Hook>;
        };
    }

    template <class T>
    T* As() {
        if constexpr (std::is_final_v<T>)
            return _type == &_typeTag<T> ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }

    void Call(void (Component::*hook)());
    /// Runs whichever of the creation, enable and disable hooks the present flags call for.
    void Reconcile();
    void Disable();
    void Finish();
    TaskHandle Schedule(const std::shared_ptr<Task>& task);
    void CancelTasks(bool onlyRoutines);

    SceneObject* _object = nullptr;
    const char* _type = nullptr;
    std::vector<std::weak_ptr<Task>> _tasks;
    std::vector<Subscription> _subscriptions;
    std::vector<Subscription> _subscriptionsWhileEnabled;
    bool _updates = false;
    bool _updatesLate = false;
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isLive = false;
    bool _isListed = false;
    bool _isStarted = false;
    bool _isDoomed = false;
    bool _isFinishing = false;
};

/// Makes `event` call a member function of `target` for as long as `target` lives: how scenes wire up their buttons.
template <class... Args, class Target, class Method>
void Bind(Event<Args...>& event, Target& target, Method method) {
    target.Keep(event.Subscribe(target, method));
}

} // namespace Engine
