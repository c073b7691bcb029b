/*
 * Exercises the on-screen log and the console of test buttons. The log collects messages while it
 * is enabled, trims old text and limits how often its label is set. The console turns button
 * clicks into calls on the ad, consent and update services and writes a log line for what it
 * tried. That log is what the tests read, so they empty it before a click and compare the lines
 * that follow. Some checks then destroy the services or the console to see what remains.
 */
#include "engine/core/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/tovalin/AgeGate.h"
#include "game/tovalin/AppUpdateService.h"
#include "game/tovalin/QAConsoleUI.h"
#include "game/tovalin/QALog.h"
#include "support/game/AdsFixture.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// A log view with its label, made in the test.
struct LogView {
    // The label is linked before activation, so the view has it from the moment it starts to
    // listen.
    LogView() {
        SceneObject& object = SceneObject::CreateInactive("Log");
        log = &object.Add<QALog>();
        label = &object.AddChild("Text").Add<Text>();
        log->logText = *label;
        object.SetActive(true);
    }
    QALog* log = nullptr;
    Text* label = nullptr;
};

TEST(QALog, SixHundredMessagesInOneFrameKeepOnlyTheNewestAfterTheTrimmedMark) {
    GameTestApp app;
    LogView view;
    for (int i = 1; i <= 600; ++i)
        Log::Info("message {}", i);
    app.Step();
    const std::string& text = view.label->text;
    EXPECT_THAT(text, StartsWith("[trimmed]\n"));
    // The cut falls between 500 and 501: the older text goes in one piece, and what came after it
    // stays. The newline in the pattern makes the number match exactly, so a longer number cannot
    // match by its first digits.
    EXPECT_THAT(text, Not(HasSubstr("message 500\n")));
    EXPECT_THAT(text, HasSubstr("[LOG] message 501\n")) << "the line that crossed the limit follows the mark";
    EXPECT_THAT(text, EndsWith("[LOG] message 600\n"));
    EXPECT_THAT(text, Not(HasSubstr("QA Log started"))) << "logged before the view listened";
}

TEST(QALog, ABurstSetsTheLabelOnceASecondAndLevelsAreTagged) {
    GameTestApp app;
    LogView view;
    Log::Warning("careful");
    app.Step();
    // The first refresh comes with the next frame. The twenty errors below arrive too soon after
    // it, so they wait and reach the label together in the second refresh.
    EXPECT_EQ(view.log->LabelRefreshes(), 1);
    for (int i = 0; i < 20; ++i) {
        Log::Error("broken {}", i);
        app.Step();
    }
    EXPECT_EQ(view.log->LabelRefreshes(), 1) << "within the second";
    app.Advance(1);
    EXPECT_EQ(view.log->LabelRefreshes(), 2);
    EXPECT_THAT(view.label->text, HasSubstr("[WRN] careful"));
    EXPECT_THAT(view.label->text, HasSubstr("[ERR] broken 19"));
    app.TakeLog(Log::Level::Error);
}

TEST(QALog, ADisabledViewCollectsNothingAndStopsListening) {
    GameTestApp app;
    LogView view;
    view.log->SetEnabled(false);
    Log::Info("unseen");
    app.Advance(2);
    EXPECT_THAT(view.log->CollectedText(), Not(HasSubstr("unseen")));
}

class QAConsole : public AdsFixture {
protected:
    QAConsole() {
        // Both full-screen ads are loaded before the console wakes, so its first status can
        // already report them ready.
        FillBoth();
        SceneObject& object = SceneObject::CreateInactive("Console");
        console = &object.Add<QAConsoleUI>();
        button = &object.AddChild("Interstitial").Add<Button>();
        // Only this button and the state label are linked here; the other button handles stay
        // empty, and the console must start without them.
        console->btnShowInterstitial = *button;
        console->stateText = object.AddChild("State").Add<Text>();
        object.SetActive(true);
        app.Step();
    }

    QAConsoleUI* console = nullptr;
    Button* button = nullptr;
};

TEST_F(QAConsole, TheStatusSaysWhatIsReadyAndThatNoAgeGroupIsStored) {
    Preferences::Get().DeleteKey(AgeGatePopup::Key);
    app.Advance(0.6F);
    EXPECT_EQ(console->stateText->text, "Consent CanRequestAds: True\nInterstitial ready: True\nRewarded ready: "
                                        "True\nAge group: (not selected)");
}

TEST_F(QAConsole, TheInterstitialButtonDuringTheCooldownSaysSoAndShowsNothing) {
    Service().ShowInterstitial();
    interstitial->callbacks.closed();
    Deliver();
    // A fresh ad is loaded after the first one closes. Without it the refusal below could come
    // from having no ad, and the cooldown would go unproved.
    const std::shared_ptr<ScriptedAd> next = ads->Fill(Sdk::FullScreenFormat::Interstitial);
    Deliver();
    app.TakeLog(Log::Level::Info);
    button->Click();
    EXPECT_THAT(app.TakeLog(Log::Level::Info),
                testing::ElementsAre("Try Show Interstitial", "Interstitial not ready or cooldown"));
    EXPECT_EQ(next->shows, 0);
}

TEST_F(QAConsole, EveryButtonLogsWhatItDoesAndDoesIt) {
    // Pointers to members let one loop link the buttons and let press name a button of the console
    // under test.
    Handle<Button> QAConsoleUI::*const all[] = {
        &QAConsoleUI::btnShowBannerTop, &QAConsoleUI::btnHideBanner,   &QAConsoleUI::btnShowMREC,
        &QAConsoleUI::btnHideMREC,      &QAConsoleUI::btnShowRewarded, &QAConsoleUI::btnResetSaves,
        &QAConsoleUI::btnResetConsent,  &QAConsoleUI::btnCheckUpdate,  &QAConsoleUI::btnShowInterstitial};
    SceneObject& object = SceneObject::CreateInactive("FullConsole");
    QAConsoleUI& full = object.Add<QAConsoleUI>();
    for (Handle<Button> QAConsoleUI::*button : all)
        full.*button = object.AddChild("Button").Add<Button>();
    object.SetActive(true);
    app.Step();
    // Empties the log, clicks, runs one frame and returns what was logged since. The frame is
    // needed for work that a click leaves to a later step.
    const auto press = [&](Handle<Button> QAConsoleUI::*button) {
        app.TakeLog(Log::Level::Info);
        (full.*button)->Click();
        app.Step();
        // The analytics starter logs from its own thread whenever it is ready: not the console's business.
        std::vector<std::string> lines = app.TakeLog(Log::Level::Info);
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("[AppAnalyticsManager]"); });
        return lines;
    };
    using testing::ElementsAre;

    EXPECT_THAT(press(&QAConsoleUI::btnShowBannerTop), ElementsAre("Show Banner (Top)"));
    EXPECT_THAT(press(&QAConsoleUI::btnHideBanner), ElementsAre("Hide Banner"));
    EXPECT_FALSE(ads->banners[0]->isShown);
    EXPECT_THAT(press(&QAConsoleUI::btnShowMREC), ElementsAre("Show MREC (BottomRight)", "[Ads] MREC created"));
    // The MREC is kept in the same list as the banner, so the banner is entry 0 and the MREC entry
    // 1.
    ASSERT_EQ(ads->banners.size(), 2U);
    EXPECT_EQ(ads->banners[1]->position, Sdk::AdPosition::BottomRight);
    EXPECT_THAT(press(&QAConsoleUI::btnHideMREC), ElementsAre("Hide MREC"));
    EXPECT_FALSE(ads->banners[1]->isShown);

    EXPECT_THAT(press(&QAConsoleUI::btnShowRewarded), ElementsAre("Try Show Rewarded"));
    EXPECT_EQ(rewarded->shows, 1);
    // The first press used up the rewarded ad and no new one was filled, so the second is refused.
    EXPECT_THAT(press(&QAConsoleUI::btnShowRewarded), ElementsAre("Try Show Rewarded", "Rewarded not ready"));

    // Stored first, so that the reset has something to delete.
    Preferences::Get().SetString(AgeGatePopup::Key, "age_16_17");
    EXPECT_THAT(press(&QAConsoleUI::btnResetSaves), ElementsAre("Reset Saves (age_gate etc.)"));
    EXPECT_FALSE(Preferences::Get().HasKey(AgeGatePopup::Key));

    // The reset withdraws the permission to request ads, so consent is asked for again instead of
    // being answered at once. The scripted error then shows up as its own line, followed by the
    // state that results. The count of one below also shows that no update had been requested
    // earlier in the test.
    consent->updateError = "form broken";
    EXPECT_THAT(press(&QAConsoleUI::btnResetConsent),
                ElementsAre("Reset consent and re-request", "[Consent] form broken", "Consent CanRequestAds=False"));
    EXPECT_EQ(consent->updates, 1) << "asked again after the reset";
    EXPECT_THAT(press(&QAConsoleUI::btnCheckUpdate), ElementsAre("CheckForUpdate()"));

    // With the services gone, each button says what is missing.
    Service().Object().Destroy();
    // Destruction is completed by the next frame, hence the step before the presses. AdConsent is
    // gone as well after these two objects are destroyed, which is why the consent button reports
    // it too.
    Scene::Get().Find<AppUpdateService>()->Object().Destroy();
    app.Step();
    EXPECT_THAT(press(&QAConsoleUI::btnShowInterstitial), ElementsAre("Try Show Interstitial", "AdService == null"));
    EXPECT_THAT(press(&QAConsoleUI::btnShowRewarded), ElementsAre("Try Show Rewarded", "AdService == null"));
    EXPECT_THAT(press(&QAConsoleUI::btnResetConsent),
                ElementsAre("Reset consent and re-request", "AdConsent not found in scene"));
    EXPECT_THAT(press(&QAConsoleUI::btnCheckUpdate), ElementsAre("CheckForUpdate()", "AppUpdateService not found"));
}

TEST_F(QAConsole, ItsListenersOnTheAdServiceEndWithIt) {
    app.TakeLog(Log::Level::Info);
    // Raised once while the console lives, to prove that the line appears at all. Without this the
    // check after its destruction would pass even if nobody had ever listened.
    Service().OnUserEarnedReward.Raise();
    EXPECT_THAT(app.TakeLog(Log::Level::Info), testing::Contains("User earned reward"));
    console->Object().Destroy();
    app.Step();
    // Clears whatever the destruction itself logged, so the last check sees the second raise
    // alone.
    app.TakeLog(Log::Level::Info);
    Service().OnUserEarnedReward.Raise();
    EXPECT_THAT(app.TakeLog(Log::Level::Info), Not(testing::Contains("User earned reward")));
}

} // namespace
} // namespace Testing
