/*
 * Post queues a call under the mutex and wakes Run, which takes calls from the front.
 */
#include "sdk/CallbackThread.h"

namespace Sdk {

CallbackThread::CallbackThread() : _thread([this](const std::stop_token& stop) { Run(stop); }) {}

CallbackThread::~CallbackThread() {
    _thread.request_stop();
    _thread.join();
}

void CallbackThread::Post(std::function<void()> call) {
    {
        const std::lock_guard lock{_mutex};
        _calls.push_back(std::move(call));
    }
    _wake.notify_one();
}

void CallbackThread::Run(const std::stop_token& stop) {
    while (true) {
        std::function<void()> call;
        {
            std::unique_lock lock{_mutex};
            if (!_wake.wait(lock, stop, [this] { return !_calls.empty(); }))
                return;
            call = std::move(_calls.front());
            _calls.pop_front();
        }
        // The mutex is free again here, so a call may itself Post. An empty function is skipped,
        // as calling it would throw.
        if (call)
            call();
    }
}

} // namespace Sdk
