#pragma once

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "game/Prelude.h"

#include <deque>
#include <mutex>
#include <string>

/// A scrolling view of the log for testers: each message with its time and a level tag.
class QALog final : public Component {
public:
    /// The line that stands for the lines thrown away.
    static constexpr const char* TrimmedLine = "[trimmed]";
    /// The label is set at most this often, in real seconds, however many messages come.
    static constexpr float RefreshInterval = 1;
    /// Room the text starts with, in characters.
    static constexpr std::size_t InitialCapacity = 16384;

    /// Shows the lines; set in the scene.
    Handle<Text> logText;
    /// Kept scrolled to the newest line.
    Handle<ScrollView> scroll;
    /// Past this many lines the text starts again.
    int maxLines = 500;

    /// Writes `message` to the log as a plain message.
    static void Log(const std::string& message);
    /// "12:34:56 [WRN] text".
    static std::string FormatLine(Engine::Log::Level level, const std::string& text);

    /// The collected text, as the label will show it.
    const std::string& CollectedText() const { return _sb; }
    /// How many times the label was set.
    int LabelRefreshes() const { return _labelRefreshes; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void Append(const std::string& line);
    void RefreshLabel();

    std::mutex _queueMutex;
    std::deque<std::string> _queue;
    std::string _sb;
    int _lines = 0;
    bool _isDirty = false;
    double _nextUiUpdate = 0;
    int _labelRefreshes = 0;
};
