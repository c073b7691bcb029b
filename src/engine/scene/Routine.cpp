/*
 * Runs nested coroutines as one task. Each await either records in _wait when to go on or makes
 * the awaited routine the current one, and the _caller links form the stack back to the outermost.
 * Step checks the wait, then resumes whichever routine is innermost.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Time.h"

namespace Engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    _task->_wait = {.frame = Time::Frame() + 1};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    // The frame stays 0, so the wait can end in the current frame if that pass is still to come.
    _task->_wait = {.pass = Task::Pass::EndOfFrame};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    // The frame bound makes even Seconds{0} wait: asked in frame 10, it resumes in frame 11 at the
    // earliest.
    _task->_wait = {.frame = Time::Frame() + 1, .gameTime = Time::Now() + wait.duration};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) {
    _task->_wait = {.frame = Time::Frame() + 1, .realTime = Time::RealNow() + wait.duration};
    return {};
}

Routine::promise_type::Call Routine::promise_type::await_transform(const Routine& callee) {
    _task->Enter(callee._coroutine);
    return {{}, callee._coroutine};
}

RoutineTask::RoutineTask(Component& owner, Routine routine) : Task(owner), _routine(std::move(routine)) {
    Enter(_routine._coroutine);
}

void RoutineTask::Enter(Routine::Coroutine callee) {
    callee.promise()._task = this;
    // When A awaits B, B's caller becomes A and B becomes current. The outermost routine gets a
    // null caller, which Step takes as the end.
    callee.promise()._caller = std::exchange(_current, callee);
}

void RoutineTask::Step(Pass pass) {
    if (pass != _wait.pass || Time::Frame() < _wait.frame || !HasReached(Time::Now(), _wait.gameTime) ||
        !HasReached(Time::RealNow(), _wait.realTime))
        return;

    // Entering and leaving an awaited routine takes no time, so keep going until the innermost one really waits.
    while (!IsFinished()) {
        const Routine::Coroutine resumed = _current;
        resumed.resume();
        if (!resumed.done()) {
            // An unchanged _current means a wait was recorded; otherwise a callee was entered and
            // the loop starts it.
            if (_current == resumed)
                return;
        } else if (resumed.promise()._caller) {
            _current = resumed.promise()._caller;
        } else {
            Cancel();
            if (resumed.promise()._error)
                std::rethrow_exception(resumed.promise()._error);
        }
    }
}

} // namespace Engine
