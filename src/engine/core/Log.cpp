/*
 * Prints each message to stderr on the thread that writes it, then raises the event on the main
 * thread, directly or by way of MainThread::Post.
 */
#include "engine/core/Log.h"

#include "engine/core/MainThread.h"

#include <array>
#include <cstdio>

namespace Engine::Log {

void Write(Level level, std::string text) {
    // Indexed by the value of Level, so the order must match the enumerators.
    static constexpr std::array Prefixes{"", "warning: ", "error: ", "exception: "};
    std::fprintf(stderr, "%s%s\n", Prefixes[std::size_t(level)], text.c_str());

    if (MainThread::IsCurrent())
        OnMessage().Raise(level, text);
    else
        MainThread::Post([level, text = std::move(text)] { OnMessage().Raise(level, text); });
}

Event<Level, const std::string&>& OnMessage() {
    static Event<Level, const std::string&> event;
    return event;
}

// Rethrows the exception in flight to learn its type, so it may only be called while one is being
// handled.
void CurrentException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& exception) {
        Write(Level::Exception, fmt::format("{} (in {})", exception.what(), where));
    } catch (...) {
        Write(Level::Exception, fmt::format("Unknown exception (in {})", where));
    }
}

} // namespace Engine::Log
