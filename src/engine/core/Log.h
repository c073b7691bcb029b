#pragma once

#include "engine/core/Event.h"

#include <fmt/core.h>

#include <string>
#include <string_view>

/// The log. Any thread may write; every line goes to stderr.
namespace Engine::Log {

enum class Level { Info, Warning, Error, Exception };

void Write(Level level, std::string text);

/// Raised for each message while an Application exists, always on the main thread: at once for its own messages, at
/// the start of the next frame for those of other threads.
Event<Level, const std::string&>& OnMessage();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Logs the exception being handled, naming `where` it came from.
void CurrentException(std::string_view where);

/// Calls `call`; an exception is logged and ends that call only.
template <class Call>
void Guarded(std::string_view where, Call&& call) {
    try {
        call();
    } catch (...) {
        CurrentException(where);
    }
}

} // namespace Engine::Log
