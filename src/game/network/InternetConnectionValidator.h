#pragma once

#include "game/Prelude.h"

#include <optional>
#include <string>
#include <vector>

/// Probes the network every few real seconds. While no probe answers it covers the game with the no-internet panel
/// and holds the game clock; once one answers it takes the panel away and lets go of the clock.
///
/// Each scene carries its own. Its hold on the clock is its own, and goes with it at the latest.
class InternetConnectionValidator final : public Component {
public:
    /// Shown while offline; its retry button calls RetryNow. Set in the scene.
    Handle<SceneObject> noInternetPanel;
    /// Real seconds between two checks.
    float checkIntervalSeconds = 10;
    /// Whole seconds a probe may take before it counts as failed.
    int probeTimeoutSeconds = 8;
    /// Probed in order until one answers; the connectivity service's addresses when left empty.
    std::vector<std::string> testUrls;

    /// Checks at once, and starts the interval again from there.
    void RetryNow();
    /// Whether this check holds the game clock.
    bool IsHoldingTime() const { return _offlinePause.has_value(); }
    /// How many probes this check has sent since it started.
    int ProbesSent() const { return _probesSent; }

private:
    void OnStart() override;
    void OnDestroy() override { _offlinePause.reset(); }

    Routine CheckLoop();
    Routine Check();
    void ShowPanel();
    void HidePanel();

    TaskHandle _checkRoutine;
    std::optional<PauseHold> _offlinePause;
    int _probesSent = 0;
};
