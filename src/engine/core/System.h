#pragma once

#include <cassert>

namespace Engine {

/// Base of the engine's subsystems. The Application owns one of each; components reach it through `T::Get()`.
template <class T>
class System {
public:
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    static T& Get() {
        assert(_current && "This subsystem exists only while an Application does");
        return static_cast<T&>(*_current);
    }
    static bool Exists() { return _current != nullptr; }

protected:
    System() {
        assert(!_current && "There is one Application at a time");
        _current = this;
    }
    ~System() { _current = nullptr; }

private:
    static inline System* _current = nullptr;
};

} // namespace Engine
