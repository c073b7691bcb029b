#pragma once

#include <memory>
#include <string>

namespace Engine {

/// One HTTP HEAD request, carried out a little at a time so that no frame waits for the network.
///
/// It succeeds on a 2xx or 3xx answer, and fails on anything else: a refused or dropped connection, an error status or
/// the time-out. Destroying it cancels it. Main thread only, one object per request.
class HttpHead {
public:
    enum class State { Pending, Succeeded, Failed };

    HttpHead(const std::string& url, int timeoutSeconds);
    ~HttpHead();
    HttpHead(const HttpHead&) = delete;
    HttpHead& operator=(const HttpHead&) = delete;

    /// Moves the transfer on without blocking, and tells where it stands.
    State Poll();

private:
    struct Handles;

    void Finish(int result);

    std::unique_ptr<Handles> _handles;
    State _state = State::Pending;
};

} // namespace Engine
