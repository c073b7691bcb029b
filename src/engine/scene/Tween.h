#pragma once

#include "engine/scene/Task.h"

#include <functional>
#include <vector>

namespace Engine {

enum class Ease {
    Linear,
    /// Overshoots and settles.
    OutBack,
};

/// The eased progress for a linear progress of 0..1.
float Eased(Ease ease, float progress);

/// A sequence of animation steps in game time. Hand it to Component::Play.
class Tween {
public:
    /// Each frame for `seconds`, gives `apply` a value on the way from `from` to `to`; the last one is exactly `to`.
    Tween& Animate(float from, float to, float seconds, Ease ease, std::function<void(float)> apply);
    Tween& Wait(float seconds);
    Tween& Then(std::function<void()> call);

private:
    friend class TweenTask;

    struct Stage {
        float seconds = 0;
        std::function<void(float progress)> apply;
    };

    std::vector<Stage> _stages;
};

/// Plays a Tween.
class TweenTask final : public Task {
public:
    TweenTask(Component& owner, Tween tween);

private:
    void Step(Pass pass) override;
    void Release() override { _tween = {}; }

    Tween _tween;
    std::size_t _stage = 0;
    double _stageStart;
};

} // namespace Engine
