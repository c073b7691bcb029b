#pragma once

#include "support/engine/TestApp.h"
#include "support/game/AnalyticsRecord.h"

#include <chrono>

namespace Testing {

/// The engine on a stepped clock with the game's local services installed, recording into the app's data folder.
class GameTestApp : public TestApp {
public:
    explicit GameTestApp(const TestAppDefinition& definition = {});
    ~GameTestApp();

    /// Installs the local services again, with the house ads and the consent form drawn by the game's own screens, as
    /// the game ships them.
    void InstallShippedServices();
    /// Loads the game's own scene of that index (the main menu by default) and steps two frames, so that it stands
    /// as a player first sees it.
    void LoadGameScene(int index = 0);

    std::filesystem::path AnalyticsFile() { return App().DataFolder() / "analytics.jsonl"; }
    /// Every record written so far.
    std::vector<nlohmann::json> Analytics() { return ReadAnalytics(AnalyticsFile()); }
    /// Steps frames until `condition` holds, waiting a little in real time between them, for work that other threads
    /// do; false when it still does not hold after `timeout`.
    [[nodiscard]] bool StepUntilReal(const std::function<bool()>& condition,
                                     std::chrono::milliseconds timeout = std::chrono::seconds{10});
    /// The design events' ids written so far.
    std::vector<std::string> DesignEvents() { return DesignIds(Analytics()); }
};

} // namespace Testing
