/*
 * Sends analytics events through the game's static calls and reads back what the local service
 * under the app's data folder recorded. The fixture starts that service directly; its tests then
 * compare whole records through Records(), or just the ids through app.DesignEvents(). The later
 * tests build the persistent root instead and check what it starts by itself: the session event,
 * held back while a tracking question is open, and the app analytics check, which finishes on a
 * worker and so is polled for. A replacement service has to be installed before the root is built.
 */
#include "content/PersistentRoot.h"
#include "game/analytics/AppAnalyticsManager.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "sdk/Services.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Vantro::Analytics::GameAnalyticsEvents;

/// A started game-analytics service recording into the app's folder.
class GameAnalyticsEventsTest : public testing::Test {
protected:
    // The app member is built before this body runs, so the service starts inside the app's setup.
    // The persistent root is not built here, which is why no session:start event turns up in these
    // tests.
    GameAnalyticsEventsTest() { Sdk::GameAnalyticsSdk().Initialize(); }

    // Gives the records in the order they were sent, in a form that can be compared whole. Indices
    // used by the tests count after the session records are dropped.
    std::vector<nlohmann::json> Records() {
        std::vector<nlohmann::json> records = app.Analytics();
        std::erase_if(records, [](const nlohmann::json& record) { return record["kind"] == "session"; });
        // The time differs from run to run, so leaving it in would make equality with a fixed JSON
        // value impossible.
        for (nlohmann::json& record : records)
            record.erase("time");
        return records;
    }

    GameTestApp app;
};

TEST_F(GameAnalyticsEventsTest, TheResultNamesTheOutcomeRoleAndLevelAndIsValuedWithTheDuration) {
    GameAnalyticsEvents::SendMatchResult(true, "Hider", 95, "Playroom");
    GameAnalyticsEvents::SendMatchResult(false, "Hunter", 30, "Playroom");

    EXPECT_THAT(
        Records(),
        ElementsAre(
            nlohmann::json{{"kind", "design"}, {"id", "match:completed:win:Hider:Playroom"}, {"value", 95.0}},
            nlohmann::json{{"kind", "progression"}, {"status", "complete"}, {"progression", "Playroom"}, {"score", 95}},
            nlohmann::json{{"kind", "design"}, {"id", "match:completed:loss:Hunter:Playroom"}, {"value", 30.0}},
            nlohmann::json{{"kind", "progression"}, {"status", "fail"}, {"progression", "Playroom"}, {"score", 30}}));
}

// The calls are static, so the tallies live outside any object of the test. The first summary has
// to find them all at zero to stay silent.
TEST_F(GameAnalyticsEventsTest, TheSummaryReportsTalliesAboveZeroInItsOwnOrderAndAResetClearsThem) {
    GameAnalyticsEvents::SendMatchSummary("Hider", "Playroom");
    EXPECT_THAT(app.DesignEvents(), IsEmpty()) << "a match with nothing done sends no summary";

    // Shots are counted first on purpose: the summary must follow its own order, not the order in
    // which things happened.
    GameAnalyticsEvents::SendMechanicHunterShot();
    GameAnalyticsEvents::SendMechanicHunterShot();
    GameAnalyticsEvents::SendMechanicPainted("HiderBody");
    GameAnalyticsEvents::SendMechanicCameraZoomed();
    GameAnalyticsEvents::SendMatchSummary("Hunter", "Playroom");
    // The hider's tallies are reported even though the role passed is Hunter, so that argument
    // does not filter the list. Each id carries the role that the tally belongs to.
    EXPECT_THAT(app.DesignEvents(),
                ElementsAre("match:summary:Playroom:hider:paint_strokes", "match:summary:Playroom:hider:camera_zooms",
                            "match:summary:Playroom:hunter:shots"));
    // The shots come last in the summary, and two were sent, so the last record is worth 2.
    EXPECT_EQ(Records().back()["value"], 2.0);

    GameAnalyticsEvents::ResetMatchCounters();
    GameAnalyticsEvents::SendMatchSummary("Hunter", "Playroom");
    // The three ids are those of the earlier summary, still in the record. The summary after the
    // reset added none.
    EXPECT_EQ(app.DesignEvents().size(), 3U);
}

// Both words must be understood for an ad record to be made. If either is not, the pair goes out
// as a design event with its spelling untouched, as in ad:Banner:Opened, where the type is known
// but the action is not.
TEST_F(GameAnalyticsEventsTest, AdEventsInWordsAreUnderstoodInAnyCaseOrPassedOnAsDesignEvents) {
    struct Case {
        std::string type;
        std::string action;
        // A braced list of pairs that each begin with a string becomes a JSON object, so the rows
        // below can be written as plain key and value pairs.
        nlohmann::json expected;
    };
    // The rows also fix the less obvious translations: onpaid counts as show, fail_load as
    // failed_show, and my_interstitial is still an interstitial. The word video alone is not
    // enough to mean a rewarded video.
    const std::vector<Case> cases{
        {"Banner",
         "LOADED",
         {{"kind", "ad"}, {"action", "loaded"}, {"type", "banner"}, {"sdk", "tovalin"}, {"placement", "default"}}},
        {"banner",
         "onpaid",
         {{"kind", "ad"}, {"action", "show"}, {"type", "banner"}, {"sdk", "tovalin"}, {"placement", "default"}}},
        {"my_interstitial",
         "fail_load",
         {{"kind", "ad"},
          {"action", "failed_show"},
          {"type", "interstitial"},
          {"sdk", "tovalin"},
          {"placement", "default"}}},
        {"Rewarded",
         "clicked",
         {{"kind", "ad"},
          {"action", "click"},
          {"type", "rewarded_video"},
          {"sdk", "tovalin"},
          {"placement", "default"}}},
        {"video", "show", {{"kind", "design"}, {"id", "ad:video:show"}}},
        {"Banner", "Opened", {{"kind", "design"}, {"id", "ad:Banner:Opened"}}},
    };
    for (const Case& c : cases)
        GameAnalyticsEvents::SendAdEvent(c.type, c.action);

    const std::vector<nlohmann::json> records = Records();
    // Each call must leave exactly one record, otherwise the loop below would pair cases with the
    // wrong records or read past the end.
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(records[i], cases[i].expected) << cases[i].type << " " << cases[i].action;
}

// Records() holds more than the design events, so its indices differ from those of the calls. The
// caught event is the third call but sits at index 3, because a record of another kind comes
// before it.
TEST_F(GameAnalyticsEventsTest, TheRestOfTheVocabularyKeepsItsWords) {
    GameAnalyticsEvents::SendMatchStarted("Gallery");
    GameAnalyticsEvents::SendMatchRoleAssigned("Hunter");
    GameAnalyticsEvents::SendPlayerCaught(47);
    GameAnalyticsEvents::SendSettingsChanged("mute", 1);
    GameAnalyticsEvents::SendAdEvent(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, "AddCharge_Decoy");
    GameAnalyticsEvents::SendAdFailedEvent(Sdk::AdType::Interstitial, Sdk::AdError::Offline, "default");

    EXPECT_THAT(app.DesignEvents(), ElementsAre("match:started:Gallery", "match:role_assigned:Hunter",
                                                "match:player_caught", "settings:changed:mute"));
    const std::vector<nlohmann::json> records = Records();
    EXPECT_EQ(records[3]["value"], 47.0);
    EXPECT_EQ(records[5]["placement"], "AddCharge_Decoy");
    // This call takes an error instead of an action: the action is always written as failed_show
    // and the reason gets a key of its own, which the ad events sent in words do not have.
    EXPECT_EQ(records[6], (nlohmann::json{{"kind", "ad"},
                                          {"action", "failed_show"},
                                          {"type", "interstitial"},
                                          {"sdk", "tovalin"},
                                          {"placement", "default"},
                                          {"error", "offline"}}));
}

// The test never initializes the service itself, so the root has to do it as well as send the
// event.
TEST(AnalyticsManagers, StartingThePersistentRootOpensTheSession) {
    GameTestApp app;
    Content::BuildPersistentRoot();
    app.Step();

    EXPECT_TRUE(Sdk::GameAnalyticsSdk().IsInitialized());
    EXPECT_THAT(app.DesignEvents(), ElementsAre("session:start"));
}

/// A phone's analytics service that must ask the player before it may track: it keeps the question open until the
/// test answers it.
class AskingAnalytics final : public Sdk::GameAnalytics {
public:
    // Shares ownership of the wrapped service and passes events on to it, so app.DesignEvents()
    // still sees what was sent through the wrapper.
    explicit AskingAnalytics(std::shared_ptr<Sdk::GameAnalytics> inner) : _inner(std::move(inner)) {}

    // Null until the game asks. It does not own the listener, so the object that asked must still
    // exist when the test answers.
    Sdk::TrackingAuthorizationListener* asked = nullptr;

    bool NeedsTrackingAuthorization() const override { return true; }
    // Only remembers who asked. Nothing is initialized until one of the listener's methods is
    // called.
    void RequestTrackingAuthorization(Sdk::TrackingAuthorizationListener& listener) override { asked = &listener; }
    void Initialize() override { _inner->Initialize(); }
    bool IsInitialized() const override { return _inner->IsInitialized(); }
    void SendDesignEvent(std::string_view id, std::optional<float> value) override {
        _inner->SendDesignEvent(id, value);
    }
    void SendProgressionEvent(Sdk::ProgressionStatus status, std::string_view progression,
                              std::optional<int> score) override {
        _inner->SendProgressionEvent(status, progression, score);
    }
    void SendAdEvent(Sdk::AdAction action, Sdk::AdType type, std::string_view adSdkName, std::string_view placement,
                     std::optional<Sdk::AdError> error) override {
        _inner->SendAdEvent(action, type, adSdkName, placement, error);
    }

private:
    std::shared_ptr<Sdk::GameAnalytics> _inner;
};

// Refusal and restriction open the session just as permission does. The answers are pointers to
// member functions, so one loop body covers all four.
TEST(AnalyticsManagers, WhereThePlayerIsAskedFirstTheSessionOpensOnWhicheverAnswerComes) {
    using Answer = void (Sdk::TrackingAuthorizationListener::*)();
    for (const Answer answer : {&Sdk::TrackingAuthorizationListener::OnTrackingNotDetermined,
                                &Sdk::TrackingAuthorizationListener::OnTrackingRestricted,
                                &Sdk::TrackingAuthorizationListener::OnTrackingDenied,
                                &Sdk::TrackingAuthorizationListener::OnTrackingAuthorized}) {
        // A new app for each answer keeps an earlier session:start out of the list being checked.
        GameTestApp app;
        Sdk::Services services = Sdk::Services::Local(app.App().DataFolder());
        // The wrapper takes its share of the local service before the next line replaces the
        // pointer in the set, so the local service stays alive inside it.
        auto asking = std::make_shared<AskingAnalytics>(services.gameAnalytics);
        services.gameAnalytics = asking;
        // This must come before the root is built, so that the root's request for permission
        // reaches the wrapper.
        Sdk::Services::Install(services);
        Content::BuildPersistentRoot();
        app.Step();
        // The answer below is called through this pointer, so the test has to stop here if nobody
        // asked.
        ASSERT_NE(asking->asked, nullptr) << "the player is asked first";
        EXPECT_FALSE(asking->IsInitialized());
        EXPECT_THAT(app.DesignEvents(), IsEmpty()) << "nothing is sent before the answer";

        (asking->asked->*answer)();
        EXPECT_TRUE(asking->IsInitialized());
        EXPECT_THAT(app.DesignEvents(), ElementsAre("session:start"));
    }
}

TEST(AnalyticsManagersThreaded, AppAnalyticsSwitchesCollectionOnOnceItsCheckPassesOnAWorker) {
    GameTestApp app;
    SceneObject& root = Content::BuildPersistentRoot();
    app.Step();
    const auto* manager = root.Get<Vantro::Analytics::AppAnalyticsManager>();

    // The check runs on a worker, so the number of steps it takes is not fixed and the test polls
    // until the flag is set.
    ASSERT_TRUE(app.StepUntilReal([&] { return manager->IsAppAnalyticsReady(); }));
    EXPECT_TRUE(Sdk::AppAnalyticsSdk().IsCollectionEnabled());
    std::vector<std::string> infos;
    // The message is waited for separately from the flag, so the test does not depend on both
    // appearing in the same step. The lambda stores what it took in infos, which therefore holds
    // the lines that ended the wait.
    ASSERT_TRUE(app.StepUntilReal([&] { return !(infos = app.TakeLog(Log::Level::Info)).empty(); }));
    EXPECT_THAT(infos, ElementsAre("[AppAnalyticsManager] AppAnalytics успешно инициализирован!"));
}

TEST(AnalyticsManagersThreaded, AFailedCheckIsLoggedAsAnErrorAndCollectionStaysOff) {
    GameTestApp app;
    // A plain file stands where the services expect their folder, which makes the check fail
    // without any fake service.
    const auto blocker = app.App().DataFolder() / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // services are pointed at it.
    std::ofstream{blocker} << "x";
    Sdk::Services::Install(Sdk::Services::Local(blocker));
    SceneObject& root = Content::BuildPersistentRoot();
    app.Step();

    std::vector<std::string> errors;
    ASSERT_TRUE(app.StepUntilReal([&] { return !(errors = app.TakeLog(Log::Level::Error)).empty(); }));
    // Only the beginning of the message and the name of the status are fixed; more text may
    // follow.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("[AppAnalyticsManager] Не удалось инициализировать AppAnalytics: "
                                              "UnavailableMissing")));
    EXPECT_FALSE(root.Get<Vantro::Analytics::AppAnalyticsManager>()->IsAppAnalyticsReady());
    EXPECT_FALSE(Sdk::AppAnalyticsSdk().IsCollectionEnabled());
}

} // namespace
} // namespace Testing
