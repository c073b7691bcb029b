#pragma once

#include "Monkey.h"
#include "engine/platform/Application.h"

#include <string>
#include <vector>

namespace Monkey {

struct RunDefinition {
    std::uint64_t seed = 1;
    /// Stepped seconds to play, pauses included.
    double seconds = 60;
    Engine::Display display = Engine::Display::None;
    /// Share of the time, 0..1, spent in stretches whose frames are drawn; needs Offscreen.
    float drawnShare = 0;
};

/// What a run found.
struct RunResult {
    Tally tally;
    /// Crashes aside, which end the process: every fault found, one line each.
    std::vector<std::string> faults;
    /// Distinct warnings and how often each came, for a reader to judge.
    std::map<std::string, int> warnings;
    double realSeconds = 0;

    /// One line with the figures.
    std::string Summary(std::uint64_t seed) const;
};

/// Starts the game as a player does, lets a monkey loose on it for a while, then checks that it still works: time
/// runs and a key press moves the player's avatar. Errors and exceptions in the log count as faults, but for those
/// that the monkey's own service failures caused.
RunResult Run(const RunDefinition& definition);

} // namespace Monkey
