/*
 * Steps the static clocks once a frame: real time takes the whole step, game time at most
 * MaxDelta.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

void Time::Advance(float seconds) {
    _realDelta = seconds > 0 ? seconds : 0;
    _delta = IsPaused() ? 0 : std::min(_realDelta, MaxDelta);
    _realNow += _realDelta;
    _now += _delta;
    ++_frame;
}

void Time::Reset() {
    _delta = _realDelta = 0;
    _now = _realNow = 0;
    _frame = 0;
}

} // namespace Engine
