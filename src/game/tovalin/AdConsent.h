#pragma once

#include "game/Prelude.h"

#include <optional>
#include <string>

/// Gathers advertising consent, showing the consent form when the consent service says one is needed, and gives up
/// after a time-out so that start-up never waits long.
class AdConsent final : public Component {
public:
    /// The answer: nothing, the consent service's error, or "timeout".
    using Done = std::function<void(const std::optional<std::string>&)>;

    /// The shortest time-out there is.
    static constexpr float MinTimeout = 0.1F;

    /// The longest wait for an answer, in real seconds.
    float timeoutSec = 5;

    /// Calls `onComplete` exactly once, on the main thread: at once when ads may already be requested. A missing
    /// callback is fine. Every call is a run of its own.
    void GatherConsent(Done onComplete);

private:
    struct Run;

    Routine Gather(std::shared_ptr<Run> run, Done onComplete);
};
