#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// Keeps one handler subscribed for as long as it is held. It may outlive its event.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<bool> connected) : _connected(std::move(connected)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        _connected = std::move(other._connected);
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Unsubscribes. Safe inside the handler itself.
    void Reset() {
        if (const auto connected = _connected.lock())
            *connected = false;
        _connected.reset();
    }

private:
    std::weak_ptr<bool> _connected;
};

/// A list of handlers, called in the order they subscribed. Main thread only.
///
/// A handler may do anything, even destroy the event. One that subscribes during a raise is first called by the next
/// raise; one that unsubscribes during a raise is not called any more.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slots = std::make_shared<Slots>();
        if (_slots)
            for (const auto& slot : *_slots)
                if (slot->connected)
                    slots->push_back(slot);
        const auto& added = slots->emplace_back(std::make_shared<Slot>(Slot{std::move(handler)}));
        _slots = slots;
        return Subscription{std::shared_ptr<bool>(added, &added->connected)};
    }

    /// Subscribes a member function. The subscription must not outlive `target`, so let `target` hold it.
    template <class Target, class Base, class Result, class... Params>
    [[nodiscard]] Subscription Subscribe(Target& target, Result (Base::*method)(Params...)) {
        return Subscribe([&target, method](Args... args) { (target.*method)(args...); });
    }

    void Raise(Args... args) const {
        if (const auto slots = _slots)
            for (const auto& slot : *slots)
                if (slot->connected)
                    slot->handler(args...);
    }

    /// Drops every subscriber.
    void Clear() {
        if (_slots)
            for (const auto& slot : *_slots)
                slot->connected = false;
        _slots.reset();
    }

private:
    struct Slot {
        Handler handler;
        bool connected = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    /// Replaced, never changed, so a raise can walk the list it started with.
    std::shared_ptr<const Slots> _slots;
};

} // namespace Engine
