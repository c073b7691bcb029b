#pragma once

#include <utility>

namespace Vantro::Abilities {

/// Runs a call when it goes out of scope: in a routine, also when the routine is ended early by its object being
/// switched off or destroyed.
template <class Call>
class OnExit {
public:
    explicit OnExit(Call call) : _call(std::move(call)) {}
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() { _call(); }

private:
    Call _call;
};

} // namespace Vantro::Abilities
