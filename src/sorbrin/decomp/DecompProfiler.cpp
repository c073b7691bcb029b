/*
 * Adds up elapsed time and calls per named section in one map, shared by all threads under
 * `_lock`, and formats the totals as a table.
 */
#include "sorbrin/decomp/DecompProfiler.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace Qorvex::Decomp {

namespace {

constexpr double MillisecondsPerSecond = 1000.0;
// Column widths 30, 10, 8 and 10 plus the three spaces between them.
constexpr int HeaderWidth = 61;

} // namespace

// A steady clock never runs backwards, so differences are not negative; nanoseconds match
// TicksPerSecond.
std::int64_t DecompProfiler::Now() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The 0 is no real timestamp: if timing were enabled between a Begin and its End, End would add
// the whole clock reading.
std::int64_t DecompProfiler::Begin() {
    return Enabled() ? Now() : 0;
}

void DecompProfiler::End(std::string_view name, std::int64_t startTimestamp) {
    if (!Enabled())
        return;
    // Read the clock before waiting for the lock, so contention is not billed to the section.
    const std::int64_t now = Now();
    const std::scoped_lock hold(_lock);
    // The first call for a name creates a zeroed entry.
    TimingEntry& entry = _timings[std::string(name)];
    entry.totalTicks += now - startTimestamp;
    entry.callCount += 1;
}

void DecompProfiler::Reset() {
    const std::scoped_lock hold(_lock);
    _timings.clear();
}

std::string DecompProfiler::GetReport() {
    const std::scoped_lock hold(_lock);
    if (_timings.empty())
        return "Qorvex Profiler: no data collected.";

    // A hash map has no order to sort, so the rows are copied out.
    std::vector<std::pair<std::string, TimingEntry>> rows(_timings.begin(), _timings.end());
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.second.totalTicks > b.second.totalTicks; });

    std::string report = "=== Qorvex Performance Report ===\n";
    report += fmt::format("{:<30} {:>10} {:>8} {:>10}\n", "Section", "Total ms", "Calls", "Avg ms");
    report += std::string(HeaderWidth + 1, '-') + "\n";
    for (const auto& [name, entry] : rows) {
        // 2,500,000 ticks give 2.5 ms; over 4 calls the average is 0.625 ms.
        const double totalMs = static_cast<double>(entry.totalTicks) / TicksPerSecond * MillisecondsPerSecond;
        const double averageMs = entry.callCount > 0 ? totalMs / entry.callCount : 0.0;
        report += fmt::format("{:<30} {:>10.2f} {:>8} {:>10.3f}\n", name, totalMs, entry.callCount, averageMs);
    }
    return report;
}

} // namespace Qorvex::Decomp
