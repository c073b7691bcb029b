/*
 * Tests the section timer that collects total time and call counts by name and prints them as a
 * table. The table is static, so the fixture empties it around each test and has it enabled only
 * while a test runs. Durations are made up by moving the start time back, so nothing has to sleep.
 * The report is then read back, either as plain lines to check the layout or as parsed rows to
 * check the numbers.
 */
#include "sorbrin/decomp/DecompProfiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <thread>
#include <vector>

namespace Qorvex::Decomp {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Begin and End count in nanoseconds.
constexpr std::int64_t TicksPerMillisecond = 1'000'000;

/// One parsed row of the report.
struct Row {
    std::string name;
    double totalMs = 0;
    int calls = 0;
    double averageMs = 0;
};

// The final line break of the report does not produce an empty extra line, so the line count is
// the heading plus the rows.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<Row> Rows(const std::string& report) {
    std::vector<Row> rows;
    const std::vector<std::string> lines = Lines(report);
    // The first three lines are the title, the column names and the rule. The one-line empty
    // report therefore gives no rows. Names are read up to the first space, so a section name
    // containing one would shift the columns.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        Row row;
        std::istringstream in(lines[i]);
        in >> row.name >> row.totalMs >> row.calls >> row.averageMs;
        rows.push_back(row);
    }
    return rows;
}

/// Records one call of `name` that lasted at least `milliseconds`.
void Record(const std::string& name, double milliseconds) {
    // For 5 ms the start lies 5,000,000 ticks before now. End reads the clock a little later, so
    // the recorded time is slightly longer, and the checks allow for that.
    DecompProfiler::End(name, DecompProfiler::Begin() - static_cast<std::int64_t>(milliseconds * TicksPerMillisecond));
}

class DecompProfilerTest : public testing::Test {
protected:
    void SetUp() override {
        DecompProfiler::Reset();
        DecompProfiler::SetEnabled(true);
    }
    void TearDown() override {
        DecompProfiler::SetEnabled(false);
        DecompProfiler::Reset();
    }
};

TEST_F(DecompProfilerTest, AnEmptyTableSaysSoOnOneLine) {
    EXPECT_EQ(DecompProfiler::GetReport(), "Qorvex Profiler: no data collected.");
    Record("OBB.BuildOBB", 1);
    DecompProfiler::Reset();
    EXPECT_EQ(DecompProfiler::GetReport(), "Qorvex Profiler: no data collected.");
}

TEST_F(DecompProfilerTest, ReportListsTheSlowestSectionFirstWithAverages) {
    // Recorded out of order on purpose: the totals are 5, 12 and 3 * 0.5 = 1.5, so sorting has to
    // give 12, 5, 1.5.
    Record("OBB.Covariance", 5);
    Record("OBB.EigenDecompose", 12);
    for (int i = 0; i < 3; ++i)
        Record("OBB.BuildOBB", 0.5);

    const std::string report = DecompProfiler::GetReport();
    const std::vector<std::string> lines = Lines(report);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(report.back(), '\n');
    EXPECT_EQ(lines[0], "=== Qorvex Performance Report ===");
    EXPECT_EQ(lines[1], "Section                          Total ms    Calls     Avg ms");
    EXPECT_EQ(lines[2], std::string(62, '-'));

    const std::vector<Row> rows = Rows(report);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].name, "OBB.EigenDecompose");
    EXPECT_EQ(rows[1].name, "OBB.Covariance");
    EXPECT_EQ(rows[2].name, "OBB.BuildOBB");
    EXPECT_EQ(rows[2].calls, 3);
    EXPECT_NEAR(rows[2].totalMs, 1.5, 0.05);
    EXPECT_NEAR(rows[2].averageMs, 0.5, 0.02);
    // The name takes 30 characters, the total 11 with its leading space, the calls 9 and the
    // average 11, which makes 61.
    EXPECT_EQ(lines[5].size(), 61U);
    EXPECT_EQ(lines[5].substr(30, 11).find('.'), 8U) << "two decimals, right-aligned in 10";
    EXPECT_EQ(lines[5].substr(50, 11).find('.'), 7U) << "three decimals, right-aligned in 10";
}

TEST_F(DecompProfilerTest, LongSectionNamesWidenTheirRowUncut) {
    const std::string name(40, 'x');
    Record(name, 1);
    const std::vector<std::string> lines = Lines(DecompProfiler::GetReport());
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[3].substr(0, 41), name + " ");
    // A name over 30 characters pushes the other columns to the right: 40 for the name and the
    // usual 31 for the rest.
    EXPECT_EQ(lines[3].size(), 40U + 31U);
}

TEST_F(DecompProfilerTest, NothingIsTimedWhileDisabled) {
    DecompProfiler::SetEnabled(false);
    // Begin returns 0 while disabled, and an End given that value must add no row.
    EXPECT_EQ(DecompProfiler::Begin(), 0);
    DecompProfiler::End("OBB.RefitOBB", 0);
    EXPECT_EQ(DecompProfiler::GetReport(), "Qorvex Profiler: no data collected.");
}

TEST_F(DecompProfilerTest, ThreadedEndsCountEveryCall) {
    constexpr int Threads = 4;
    constexpr int CallsEach = 500;
    std::vector<std::jthread> workers;
    workers.reserve(Threads);
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < CallsEach; ++i)
                DecompProfiler::End("MeshClipper.Clip", DecompProfiler::Begin());
        });
    // Destroying the jthreads joins them, so the report is read only after all 4 * 500 = 2000
    // calls have ended. A lost update would show as a smaller count.
    workers.clear();
    const std::vector<Row> rows = Rows(DecompProfiler::GetReport());
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].calls, Threads * CallsEach);
}

} // namespace
} // namespace Qorvex::Decomp
