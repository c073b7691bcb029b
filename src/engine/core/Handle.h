#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Engine {

/// Base of everything a Handle can point to. Main thread only.
class Tracked {
public:
    /// A slot of the table of live things, and which of its successive occupants is meant.
    struct Id {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };

    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Id TrackingId() const { return _id; }
    static bool IsAlive(Id id) { return id.generation != 0 && _generations[id.slot] == id.generation; }

protected:
    Tracked();
    ~Tracked();

    /// Makes every handle to this read as null from now on, ahead of the destructor.
    void ExpireHandles();

private:
    static std::vector<std::uint32_t> _generations;
    static std::vector<std::uint32_t> _freeSlots;

    Id _id;
};

/// Thrown when an empty or expired Handle is followed.
class NullHandleError : public std::logic_error {
public:
    NullHandleError() : std::logic_error("Followed a handle whose target is missing or destroyed") {}
};

/// A weak reference that reads as null once its target is destroyed. It converts to and from a plain pointer; store
/// handles, pass pointers and references.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target), _id(target ? target->TrackingId() : Tracked::Id{}) {}
    Handle(T& target) : Handle(&target) {}
    template <class U>
    Handle(const Handle<U>& other) requires std::convertible_to<U*, T*> : Handle(other.Get()) {}

    T* Get() const { return Tracked::IsAlive(_id) ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Tracked::IsAlive(_id))
            throw NullHandleError();
        return *_target;
    }

private:
    T* _target = nullptr;
    Tracked::Id _id;
};

} // namespace Engine
