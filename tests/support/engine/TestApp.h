#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

using namespace Engine;

/// A folder that is removed, with all it holds, when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

struct TestAppDefinition {
    Display display = Display::None;
    Int2 size{1280, 720};
    std::uint64_t seed = 1;
    /// A fresh temporary folder when empty.
    std::filesystem::path dataFolder;
};

/// The real engine on a stepped clock, with a seeded generator and a data folder of its own.
///
/// The main view is drawn only when its pixels are asked for. A logged exception that the test did not take with
/// TakeLog fails the test.
class TestApp {
public:
    explicit TestApp(const TestAppDefinition& definition = {});
    ~TestApp();

    /// Seconds that each stepped frame covers.
    float frameTime = 1.0F / 60;

    Application& App() { return *_application; }

    void Step(int frames = 1);
    /// Steps as many frames as cover that much real time.
    void Advance(float seconds);
    /// Steps until `condition` holds; false when it still does not after `timeout` seconds.
    [[nodiscard]] bool AdvanceUntil(const std::function<bool()>& condition, float timeout);
    /// Presses `key` for one frame and lets it go in the next, as a player taps it.
    void PressKey(Key key);

    /// Hands over, and forgets, the messages of that level logged so far.
    std::vector<std::string> TakeLog(Log::Level level);
    /// The messages of that level that the engine logged while it started, such as those about the preferences file.
    std::vector<std::string> TakeStartupLog(Log::Level level);

private:
    TemporaryFolder _folder;
    std::vector<std::pair<Log::Level, std::string>> _log;
    std::vector<std::pair<Log::Level, std::string>> _startupLog;
    Subscription _logSubscription;
    std::optional<Application> _application;
};

} // namespace Testing
