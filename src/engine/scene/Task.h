#pragma once

#include "engine/core/Handle.h"

#include <memory>

namespace Engine {

class Component;

/// Work that a component spreads over frames: a routine, a timer or a tween.
class Task {
public:
    /// The two points of a frame at which tasks run.
    enum class Pass { AfterUpdate, EndOfFrame };

    virtual ~Task() = default;

    /// Does whatever is due. An exception is logged and ends that call only.
    void Run(Pass pass);
    /// Ends the task and frees what it holds. If it is running at the moment, it gets as far as its next wait.
    void Cancel();
    bool IsFinished() const { return _isFinished; }
    /// Routines end when their object is deactivated; timers and tweens only with their component.
    virtual bool NeedsActiveObject() const { return false; }

protected:
    explicit Task(Component& owner);

    virtual void Step(Pass pass) = 0;
    virtual void Release() = 0;

    /// Whether a clock has got to `due`, forgiving the rounding that a sum of frame times gathers.
    static bool HasReached(double now, double due) { return now >= due - 1e-5; }

private:
    Handle<Component> _owner;
    bool _isRunning = false;
    bool _isFinished = false;
};

/// Refers to a routine, timer or tween. Dropping the handle does not end the task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Task> task) : _task(std::move(task)) {}

    bool IsRunning() const {
        const auto task = _task.lock();
        return task && !task->IsFinished();
    }

    /// Ends the task, if it still runs. Safe from inside the task.
    void Cancel() const {
        if (const auto task = _task.lock())
            task->Cancel();
    }

private:
    std::weak_ptr<Task> _task;
};

} // namespace Engine
