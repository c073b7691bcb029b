/*
 * Collects animation stages in a Tween and plays them in order, keeping the index of the current
 * stage and the time at which it was due to start.
 */
#include "engine/scene/Tween.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Engine {

float Eased(Ease ease, float progress) {
    constexpr float Overshoot = 1.70158F;
    const float left = 1 - progress;
    switch (ease) {
    // Half way this gives 1 - 0.25 * (2.70158 * 0.5 - 1.70158), about 1.088, already past the
    // target; the ends stay at 0 and 1.
    case Ease::OutBack: return 1 - left * left * ((Overshoot + 1) * left - Overshoot);
    case Ease::Linear: break;
    }
    return progress;
}

Tween& Tween::Animate(float from, float to, float seconds, Ease ease, std::function<void(float)> apply) {
    _stages.push_back({seconds, [=, apply = std::move(apply)](float progress) {
                           apply(std::lerp(from, to, Eased(ease, progress)));
                       }});
    return *this;
}

Tween& Tween::Wait(float seconds) {
    _stages.push_back({seconds, [](float) {}});
    return *this;
}

Tween& Tween::Then(std::function<void()> call) {
    _stages.push_back({0, [call = std::move(call)](float) { call(); }});
    return *this;
}

TweenTask::TweenTask(Component& owner, Tween tween) : Task(owner), _tween(std::move(tween)), _stageStart(Time::Now()) {}

void TweenTask::Step(Pass pass) {
    if (pass != Pass::AfterUpdate)
        return;
    while (!IsFinished() && _stage < _tween._stages.size()) {
        const Tween::Stage& stage = _tween._stages[_stage];
        // A stage of zero seconds, as Then makes, is always due here, so the division below never
        // meets zero.
        if (!HasReached(Time::Now(), _stageStart + stage.seconds)) {
            stage.apply(float(Time::Now() - _stageStart) / stage.seconds);
            return;
        }
        // Time overrun carries into the next stage: with stages of 0.1 s and 0.25 s gone, two
        // finish and the third starts half way.
        _stageStart += stage.seconds;
        ++_stage;
        stage.apply(1);
    }
    Cancel();
}

} // namespace Engine
