#pragma once

#include "engine/scene/Task.h"

#include <functional>

namespace Engine {

/// Calls a function after a delay of game time, once or again and again. Made by Component::After and Every.
class TimerTask final : public Task {
public:
    enum class Repeats { No, Yes };

    TimerTask(Component& owner, float seconds, Repeats repeats, std::function<void()> tick);

private:
    void Step(Pass pass) override;
    void Release() override { _tick = nullptr; }

    std::function<void()> _tick;
    float _period;
    double _due;
    Repeats _repeats;
};

} // namespace Engine
