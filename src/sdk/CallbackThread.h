#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Sdk {

/// A worker that runs calls one after another, in the order they came, as the services' callbacks do on a phone.
/// What is still queued when it goes is dropped; the call that runs then is waited for.
class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Any thread.
    void Post(std::function<void()> call);

private:
    void Run(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<std::function<void()>> _calls;
    std::jthread _thread;
};

} // namespace Sdk
