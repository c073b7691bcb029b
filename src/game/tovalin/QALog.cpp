#include "game/tovalin/QALog.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <fmt/chrono.h>

#include <ctime>

namespace {

/// Pushes the content far past its end; the view keeps it within its limits.
constexpr float ScrollToEnd = 1e7F;

std::string_view LevelTag(Engine::Log::Level level) {
    switch (level) {
    case Engine::Log::Level::Error:
    case Engine::Log::Level::Exception: return "[ERR] ";
    case Engine::Log::Level::Warning: return "[WRN] ";
    case Engine::Log::Level::Info: break;
    }
    return "[LOG] ";
}

} // namespace

void QALog::Log(const std::string& message) {
    Engine::Log::Write(Engine::Log::Level::Info, message);
}

std::string QALog::FormatLine(Engine::Log::Level level, const std::string& text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:%H:%M:%S} {}{}", local, LevelTag(level), text);
}

void QALog::OnCreate() {
    _sb.reserve(InitialCapacity);
    // Before the listener exists, so this line reaches the log but not the view.
    Log("=== QA Log started ===");
}

void QALog::OnEnable() {
    KeepWhileEnabled(Engine::Log::OnMessage().Subscribe([this](Engine::Log::Level level, const std::string& text) {
        std::string line = FormatLine(level, text);
        const std::lock_guard lock{_queueMutex};
        _queue.push_back(std::move(line));
    }));
}

void QALog::OnUpdate() {
    std::deque<std::string> lines;
    {
        const std::lock_guard lock{_queueMutex};
        lines.swap(_queue);
    }
    for (const std::string& line : lines)
        Append(line);
    if (_isDirty && Time::RealNow() >= _nextUiUpdate)
        RefreshLabel();
}

void QALog::Append(const std::string& line) {
    _isDirty = true;
    if (_lines + 1 > maxLines) {
        // The line that crossed the limit is kept, so the newest message is always in view.
        _sb.clear();
        _sb.append(TrimmedLine).append("\n");
        _lines = 1;
    }
    _sb.append(line).append("\n");
    ++_lines;
}

void QALog::RefreshLabel() {
    _nextUiUpdate = Time::RealNow() + RefreshInterval;
    _isDirty = false;
    ++_labelRefreshes;
    if (Text* label = logText.Get()) {
        label->text = _sb;
        // The label grows with its text, so the view has something to scroll.
        if (auto* rect = label->Object().Get<RectTransform>()) {
            const float width = rect->Size().x;
            rect->sizeDelta.y = label->Measure(width).y;
        }
    }
    if (ScrollView* view = scroll.Get())
        view->ScrollBy({0, ScrollToEnd});
}
