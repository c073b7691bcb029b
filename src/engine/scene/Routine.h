#pragma once

#include "engine/scene/Task.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

/// `co_await NextFrame{}` resumes after the next frame's updates.
struct NextFrame {};

/// `co_await EndOfFrame{}` resumes once the frame has been drawn, before it is shown.
struct EndOfFrame {};

/// `co_await Seconds{2}` waits that much game time, and at least until the next frame.
struct Seconds {
    float duration = 0;
};

/// Like Seconds, but in real time, so it goes on while the game is paused.
struct RealSeconds {
    float duration = 0;
};

class RoutineTask;

/// A function that waits across frames. Hand it to Component::StartRoutine, or `co_await` it from another routine.
///
/// Take parameters by value, and never make a capturing lambda a routine: both would dangle at the first wait.
///
/// g++ 12 silently miscompiles three things: a lambda or aggregate temporary that owns memory inside a `co_await`
/// expression, `co_await (c ? a : b)`, and `co_await` inside a condition. Name the awaited value in a local first.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_coroutine, other._coroutine);
        return *this;
    }
    ~Routine() {
        if (_coroutine)
            _coroutine.destroy();
    }

private:
    friend class RoutineTask;

    explicit Routine(Coroutine coroutine) : _coroutine(coroutine) {}

    Coroutine _coroutine;
};

/// The compiler's side of a Routine.
class Routine::promise_type {
public:
    /// Suspends the caller while the task runs the routine it awaits, and passes on that routine's exception.
    struct Call : std::suspend_always {
        Coroutine callee;

        void await_resume() const {
            if (callee.promise()._error)
                std::rethrow_exception(callee.promise()._error);
        }
    };

    Routine get_return_object() { return Routine{Coroutine::from_promise(*this)}; }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(Seconds wait);
    std::suspend_always await_transform(RealSeconds wait);
    Call await_transform(const Routine& callee);

private:
    friend class RoutineTask;

    RoutineTask* _task = nullptr;
    Coroutine _caller;
    std::exception_ptr _error;
};

/// Drives a routine and those it awaits.
class RoutineTask final : public Task {
public:
    RoutineTask(Component& owner, Routine routine);

    bool NeedsActiveObject() const override { return true; }

private:
    friend class Routine::promise_type;

    /// The earliest moment at which the routine goes on. The default is "now".
    struct Wait {
        Pass pass = Pass::AfterUpdate;
        std::uint64_t frame = 0;
        double gameTime = 0;
        double realTime = 0;
    };

    void Step(Pass pass) override;
    void Release() override { _routine = {}; }
    void Enter(Routine::Coroutine callee);

    Routine _routine;
    /// The innermost routine: the one that is waiting or running.
    Routine::Coroutine _current;
    Wait _wait;
};

} // namespace Engine
