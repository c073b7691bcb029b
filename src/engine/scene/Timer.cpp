#include "engine/scene/Timer.h"

#include "engine/core/Time.h"

namespace Engine {

TimerTask::TimerTask(Component& owner, float seconds, Repeats repeats, std::function<void()> tick)
    : Task(owner), _tick(std::move(tick)), _period(seconds), _due(Time::Now() + seconds), _repeats(repeats) {}

void TimerTask::Step(Pass pass) {
    if (pass != Pass::AfterUpdate || !HasReached(Time::Now(), _due))
        return;
    // Counted from when the tick was due, not from now, so a clock does not drift with the frame rate.
    _due += _period;
    if (_repeats == Repeats::No)
        Cancel();
    _tick();
}

} // namespace Engine
