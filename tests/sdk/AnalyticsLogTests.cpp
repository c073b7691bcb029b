/*
 * Checks the local analytics services against the files they write and the log messages they
 * leave. Both services are given a shared AnalyticsLog, which appends one JSON object per line to
 * the path it is built with. The tests read that file back while the log is still open, so they
 * depend on each record reaching the disk at once. A path below a regular file stands for storage
 * that cannot be written.
 */
#include "sdk/AnalyticsLog.h"
#include "sdk/LocalAppAnalytics.h"
#include "sdk/LocalGameAnalytics.h"
#include "support/engine/TestApp.h"
#include "support/game/AnalyticsRecord.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>
#include <thread>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TEST(AnalyticsLog, EachEventIsOneJsonLineOnDiskAsSoonAsItIsSent) {
    TestApp app;
    const auto file = app.App().DataFolder() / "analytics.jsonl";
    Sdk::LocalGameAnalytics analytics{std::make_shared<Sdk::AnalyticsLog>(file)};

    // Sent before Initialize, this event costs a warning and leaves no record.
    analytics.SendDesignEvent("early", 1);
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("before the service was initialised")));
    analytics.Initialize();
    analytics.SendDesignEvent("match:started:Playroom", std::nullopt);
    analytics.SendDesignEvent("match:player_caught", 47);
    // The quote and the line break must be escaped in the file, or this one record would spread
    // over two lines.
    analytics.SendDesignEvent("quote\"and\nnewline", std::numeric_limits<float>::infinity());
    analytics.SendProgressionEvent(Sdk::ProgressionStatus::Fail, "Playroom", 12);
    analytics.SendAdEvent(Sdk::AdAction::FailedShow, Sdk::AdType::Banner, "tovalin", "default", Sdk::AdError::NoFill);

    // Read while the writer is still open: nothing waits in a buffer.
    const std::vector<nlohmann::json> records = ReadAnalytics(file);
    // One session record comes from Initialize, then three design events, one progression event
    // and one ad event, which makes six.
    ASSERT_THAT(records, SizeIs(6));
    EXPECT_EQ(records[0]["kind"], "session");
    // The time is copied from the record itself, so any time passes while the rest must match
    // exactly. An event sent with nullopt therefore has no value key at all.
    EXPECT_EQ(records[1],
              (nlohmann::json{{"kind", "design"}, {"id", "match:started:Playroom"}, {"time", records[1]["time"]}}));
    EXPECT_EQ(records[2]["value"], 47.0);
    EXPECT_EQ(records[3]["id"], "quote\"and\nnewline");
    EXPECT_FALSE(records[3].contains("value")) << "JSON cannot hold an infinite value";
    EXPECT_EQ(records[4]["status"], "fail");
    EXPECT_EQ(records[4]["score"], 12);
    EXPECT_EQ(records[5]["error"], "no_fill");
    EXPECT_EQ(records[5]["sdk"], "tovalin");
}

TEST(AnalyticsLog, RotatesAtOneMegabyteWithoutLosingALine) {
    TestApp app;
    const auto file = app.App().DataFolder() / "analytics.jsonl";
    Sdk::AnalyticsLog log{file};
    const std::string padding(200, 'x');
    // Each line is longer than its 200 characters of padding, so 6000 of them come to over 1.2
    // million bytes, enough to fill one file and start another.
    constexpr int Lines = 6000;
    for (int i = 0; i < Lines; ++i)
        log.Write({{"n", i}, {"padding", padding}});

    ASSERT_TRUE(std::filesystem::exists(log.RotatedFile()));
    EXPECT_LE(std::filesystem::file_size(log.RotatedFile()), Sdk::AnalyticsLog::RotationSize);
    EXPECT_LE(std::filesystem::file_size(file), Sdk::AnalyticsLog::RotationSize);
    const std::vector<nlohmann::json> older = ReadAnalytics(log.RotatedFile());
    const std::vector<nlohmann::json> newer = ReadAnalytics(file);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    // The two files must join without a gap. If the older one held n from 0 to 4699, that would be
    // 4700 lines, and the newer one would have to begin at 4700.
    EXPECT_EQ(older.front()["n"].get<int>() + int(older.size()), newer.front()["n"].get<int>());
    EXPECT_EQ(newer.back()["n"], Lines - 1);
}

TEST(AnalyticsLog, AFolderThatCannotBeWrittenCostsOneWarningAndNothingElse) {
    TestApp app;
    const auto blocker = app.App().DataFolder() / "not-a-folder";
    // A regular file takes the folder's name, so the folder cannot be created, whatever the
    // permissions are.
    std::ofstream{blocker} << "a file where the folder should be";
    Sdk::AnalyticsLog log{blocker / "analytics.jsonl"};

    log.Write({{"kind", "design"}});
    log.Write({{"kind", "design"}});

    // Two writes fail but a single warning is expected, so the second failure has to be silent.
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("analytics are not recorded")));
}

TEST(LocalAppAnalyticsThreaded, TheDependencyCheckAnswersOnAWorkerAndCollectionIsRecorded) {
    TestApp app;
    const auto file = app.App().DataFolder() / "analytics.jsonl";
    Sdk::LocalAppAnalytics analytics{std::make_shared<Sdk::AnalyticsLog>(file)};
    std::promise<std::pair<Sdk::DependencyStatus, std::thread::id>> answer;

    analytics.CheckAndFixDependencies([&](Sdk::DependencyStatus status) {
        answer.set_value({status, std::this_thread::get_id()});
    });
    // get() blocks until the callback has answered, which also keeps the promise it captures by
    // reference alive until then.
    const auto [status, thread] = answer.get_future().get();
    EXPECT_EQ(status, Sdk::DependencyStatus::Available);
    EXPECT_NE(thread, std::this_thread::get_id());

    analytics.SetCollectionEnabled(true);
    analytics.SetCollectionEnabled(true);
    EXPECT_TRUE(analytics.IsCollectionEnabled());
    const std::vector<nlohmann::json> records = ReadAnalytics(file);
    // The second call changes nothing and adds no line. A count of one also shows that the
    // dependency check itself writes no record.
    ASSERT_THAT(records, SizeIs(1)) << "only a change is recorded";
    EXPECT_EQ(records[0]["collection"], true);
}

// The same blocked path as above makes the check answer UnavailableMissing, so its result depends
// on whether the log has somewhere to write.
TEST(LocalAppAnalyticsThreaded, WithoutAPlaceForItsLogTheDependenciesAreMissing) {
    TestApp app;
    const auto blocker = app.App().DataFolder() / "not-a-folder";
    std::ofstream{blocker} << "x";
    Sdk::LocalAppAnalytics analytics{std::make_shared<Sdk::AnalyticsLog>(blocker / "analytics.jsonl")};
    std::promise<Sdk::DependencyStatus> answer;

    analytics.CheckAndFixDependencies([&](Sdk::DependencyStatus status) { answer.set_value(status); });

    EXPECT_EQ(answer.get_future().get(), Sdk::DependencyStatus::UnavailableMissing);
}

} // namespace
} // namespace Testing
