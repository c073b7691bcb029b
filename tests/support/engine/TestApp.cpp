/*
 * Runs the engine frame by frame for tests, inside a temporary folder that goes away afterwards.
 * Log messages are collected from before the application starts; those from startup are then moved
 * to a list of their own. The other ways of passing time all come down to single steps of
 * `frameTime`.
 */
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Testing {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vantro-XXXXXX";
    // mkdtemp overwrites the X's in place with the name it chose, so it needs a writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload is used because a destructor must not throw.
    std::filesystem::remove_all(_path, ignored);
}

TestApp::TestApp(const TestAppDefinition& definition) {
    // Subscribed first, so that what the subsystems say while they start is kept apart for TakeStartupLog.
    _logSubscription = Log::OnMessage().Subscribe(
        [this](Log::Level level, const std::string& text) { _log.emplace_back(level, text); });
    _application.emplace(
        ApplicationDefinition{.display = definition.display,
                              .size = definition.size,
                              .dataFolder = definition.dataFolder.empty() ? _folder.Path() : definition.dataFolder,
                              .seed = definition.seed});
    _application->drawsFrames = false;
    _startupLog = std::exchange(_log, {});
}

// The application goes first, while the subscription still lives, so exceptions logged during
// shutdown count too. The folder is removed last, as the first member declared.
TestApp::~TestApp() {
    _application.reset();
    for (const std::string& text : TakeLog(Log::Level::Exception))
        ADD_FAILURE() << "Logged exception: " << text;
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _application->Step(frameTime);
}

void TestApp::Advance(float seconds) {
    // Rounds to the nearest frame: half a second at 60 frames per second is 30 steps.
    Step(int(std::lround(seconds / frameTime)));
}

bool TestApp::AdvanceUntil(const std::function<bool()>& condition, float timeout) {
    // The condition is tested before the first step and again after the last, so one that already
    // holds costs no frame.
    for (long frames = std::lround(timeout / frameTime); !condition(); --frames) {
        if (frames <= 0)
            return false;
        Step();
    }
    return true;
}

void TestApp::PressKey(Key key) {
    Input::Get().Push(InputEvents::KeyChanged{key, true});
    Step();
    Input::Get().Push(InputEvents::KeyChanged{key, false});
    Step();
}

namespace {

// Copies the matches in logged order before erasing them; messages of other levels stay for later
// calls.
std::vector<std::string> TakeMessages(std::vector<std::pair<Log::Level, std::string>>& log, Log::Level level) {
    std::vector<std::string> texts;
    for (const auto& message : log)
        if (message.first == level)
            texts.push_back(message.second);
    std::erase_if(log, [&](const auto& message) { return message.first == level; });
    return texts;
}

} // namespace

std::vector<std::string> TestApp::TakeStartupLog(Log::Level level) {
    return TakeMessages(_startupLog, level);
}

std::vector<std::string> TestApp::TakeLog(Log::Level level) {
    return TakeMessages(_log, level);
}

} // namespace Testing
