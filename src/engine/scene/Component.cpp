/*
 * Turns a component's flags into hook calls and ties its tasks to its lifetime. Reconcile compares
 * what should hold with what has already run, and calls the hooks that are due. Timers, tweens and
 * routines all pass through Schedule, which gives the scene the owning pointer and keeps a weak
 * one here for cancelling. Destroy only queues the component; DestroyImmediately takes it down.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Timer.h"
#include "engine/scene/Tween.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    Reconcile();
}

void Component::Destroy() {
    if (!std::exchange(_isDoomed, true))
        Scene::Get()._doomedComponents.emplace_back(this);
}

void Component::DestroyImmediately() {
    // A hook run by Disable or Finish may ask for destruction again; the flag turns that nested
    // call away, so the teardown runs once.
    if (_isFinishing)
        return;
    _isDoomed = _isFinishing = true;
    Disable();
    Finish();
    ExpireHandles();
    // Last, because the hooks above still need _object, if only for its name when one throws.
    _object->Remove(*this);
}

bool Component::IsDoomed() const {
    return _isDoomed || _object->IsDoomed();
}

TaskHandle Component::StartRoutine(Routine routine) {
    if (!_object->IsActiveInHierarchy() || _isFinishing)
        return {};
    const auto task = std::make_shared<RoutineTask>(*this, std::move(routine));
    TaskHandle handle = Schedule(task);
    // A fresh RoutineTask waits for the AfterUpdate pass, frame 0 and time 0, so this pass begins
    // it at once.
    task->Run(Task::Pass::AfterUpdate);
    return handle;
}

TaskHandle Component::After(float seconds, std::function<void()> call) {
    return Schedule(std::make_shared<TimerTask>(*this, seconds, TimerTask::Repeats::No, std::move(call)));
}

TaskHandle Component::Every(float seconds, std::function<void()> tick) {
    return Schedule(std::make_shared<TimerTask>(*this, seconds, TimerTask::Repeats::Yes, std::move(tick)));
}

TaskHandle Component::Play(Tween tween) {
    return Schedule(std::make_shared<TweenTask>(*this, std::move(tween)));
}

TaskHandle Component::Schedule(const std::shared_ptr<Task>& task) {
    // Finish cancels tasks before OnDestroy runs, so one started from that hook would escape
    // cancelling.
    if (_isFinishing)
        return {};
    std::erase_if(_tasks, [](const auto& earlier) { return earlier.expired(); });
    _tasks.push_back(task);
    Scene::Get()._tasks.push_back(task);
    return TaskHandle{task};
}

void Component::CancelTasks(bool onlyRoutines) {
    // A copy, because a routine's destructors may start further tasks.
    for (const auto& weak : std::vector{_tasks})
        if (const auto task = weak.lock(); task && (!onlyRoutines || task->NeedsActiveObject()))
            task->Cancel();
}

void Component::Call(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::CurrentException(_object->Name());
    }
}

void Component::Reconcile() {
    // Each hook may switch the object or the component off again, or doom it, so every step looks afresh.
    if (!_isCreated && _object->IsActiveInHierarchy() && !IsDoomed()) {
        _isCreated = true;
        Call(&Component::OnCreate);
    }
    if (!_isEnabled || !_object->IsActiveInHierarchy()) {
        Disable();
    } else if (!_isLive && _isCreated && !IsDoomed()) {
        // Set before the hook, so that an OnEnable that switches the component off gets its
        // matching OnDisable.
        _isLive = true;
        Scene::Get().Enlist(*this);
        Call(&Component::OnEnable);
    }
    if (!_object->IsActiveInHierarchy())
        CancelTasks(true);
}

void Component::Disable() {
    if (!std::exchange(_isLive, false))
        return;
    _subscriptionsWhileEnabled.clear();
    Call(&Component::OnDisable);
}

void Component::Finish() {
    CancelTasks(false);
    _subscriptions.clear();
    if (std::exchange(_isCreated, false))
        Call(&Component::OnDestroy);
}

} // namespace Engine
