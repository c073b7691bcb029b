#pragma once

#include "game/Prelude.h"

/// Base of the components whose first copy wins, and whose later copies remove themselves.
template <class T>
class SoleInstance : public Component {
public:
    /// The live instance, or null; never searches.
    static T* Instance() { return static_cast<T*>(_instance.Get()); }

protected:
    /// For the creation hook: registers this one, or returns false when another is registered.
    bool TryRegister() {
        if (!_instance)
            _instance = this;
        return _instance == this;
    }

    /// TryRegister; a later copy destroys its whole object.
    bool RegisterOrDestroyObject() {
        const bool isRegistered = TryRegister();
        if (!isRegistered)
            Object().Destroy();
        return isRegistered;
    }

private:
    static inline Handle<Component> _instance;
};
