#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Qorvex::Decomp {

/// Process-wide section timer for the collider package. A timed step calls `Begin` on entry and `End` with its
/// section name when it completes; nothing is recorded while the profiler is disabled.
class DecompProfiler {
public:
    /// Accumulated time of one section.
    struct TimingEntry {
        /// Sum of elapsed timestamp ticks.
        std::int64_t totalTicks = 0;
        /// Number of timed calls.
        std::int32_t callCount = 0;
    };

    DecompProfiler() = delete;

    /// Whether sections are timed.
    static bool Enabled() { return _enabled.load(std::memory_order_relaxed); }
    /// Turns timing on or off; set before any worker that times sections starts.
    static void SetEnabled(bool enabled) { _enabled.store(enabled, std::memory_order_relaxed); }

    /// The current timestamp while enabled, else 0.
    static std::int64_t Begin();
    /// While enabled, adds the ticks since `startTimestamp` and one call to section `name`. Any thread may call it;
    /// while disabled it costs nothing and allocates nothing.
    static void End(std::string_view name, std::int64_t startTimestamp);
    /// Removes every section.
    static void Reset();
    /// A table of the sections, slowest first, or a single line when nothing was recorded.
    static std::string GetReport();

    /// Timestamp ticks per second.
    static constexpr double TicksPerSecond = 1e9;

private:
    static std::int64_t Now();

    static inline std::atomic<bool> _enabled = false;
    static inline std::mutex _lock;
    static inline std::unordered_map<std::string, TimingEntry> _timings;
};

} // namespace Qorvex::Decomp
