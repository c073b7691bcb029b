/*
 * Covers two gates a player meets before ads and play: gathering ad consent and choosing an age
 * group. The consent tests script the consent service and note when the answer came in real time,
 * so that a quick answer, an error and a time-out can be told apart. The age gate tests set up the
 * service on an inactive object, activate it, and look for the popup in the scene one frame later.
 */
#include "content/screens/ServiceScreens.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/tovalin/AdConsent.h"
#include "game/tovalin/AgeGate.h"
#include "support/game/GameTestApp.h"
#include "support/game/ScriptedServices.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

class ConsentTest : public testing::Test {
protected:
    ConsentTest() {
        Sdk::Services services = Sdk::Services::Local(app.App().DataFolder());
        services.consent = consent;
        Sdk::Services::Install(std::move(services));
        SceneObject& object = SceneObject::Create("Consent");
        gather = &object.Add<AdConsent>();
    }

    /// Asks, and notes the answer and the real time it came.
    void Ask() {
        // Taken before the call, since the answer may come inside it.
        startedAt = Time::RealNow();
        gather->GatherConsent([this](const std::optional<std::string>& error) {
            answers.push_back(error.value_or("(none)"));
            answeredAt = Time::RealNow();
        });
    }

    GameTestApp app;
    std::shared_ptr<ScriptedConsent> consent = std::make_shared<ScriptedConsent>();
    AdConsent* gather = nullptr;
    std::vector<std::string> answers;
    double startedAt = 0;
    double answeredAt = 0;
};

TEST_F(ConsentTest, WhenAdsMayAlreadyBeRequestedTheAnswerComesAtOnce) {
    Ask();
    EXPECT_THAT(answers, testing::ElementsAre("(none)")) << "before any frame";
    EXPECT_EQ(consent->updates, 0);
}

TEST_F(ConsentTest, AnUpdateThatNeverAnswersTimesOutInRealTimeAlsoWhilePaused) {
    consent->canRequestAds = false;
    gather->timeoutSec = 2;
    // Holds the game paused for the whole run, so a time-out counted in game time would not come.
    const PauseHold pause;
    Ask();
    ASSERT_TRUE(app.AdvanceUntil([&] { return !answers.empty(); }, 5));
    EXPECT_THAT(answers, testing::ElementsAre("timeout"));
    EXPECT_NEAR(answeredAt - startedAt, 2, 0.05);
    EXPECT_EQ(consent->updates, 1);
}

TEST_F(ConsentTest, ATimeOutOfZeroWaitsTheShortestTimeOut) {
    consent->canRequestAds = false;
    gather->timeoutSec = 0;
    Ask();
    ASSERT_TRUE(app.AdvanceUntil([&] { return !answers.empty(); }, 1));
    // Zero is raised to MinTimeout instead of ending the wait at once or never ending it.
    EXPECT_NEAR(answeredAt - startedAt, AdConsent::MinTimeout, 0.05);
}

TEST_F(ConsentTest, ThreadedAnErrorFromAnotherThreadEndsTheRunWithItsMessage) {
    // Without this permission the immediate answer is ruled out, so an update is requested and its
    // error can come back.
    consent->canRequestAds = false;
    consent->updateError = "form unavailable";
    Ask();
    ASSERT_TRUE(app.AdvanceUntil([&] { return !answers.empty(); }, 1));
    EXPECT_THAT(answers, testing::ElementsAre("form unavailable"));
    EXPECT_LT(answeredAt - startedAt, 0.1) << "without waiting for the time-out";
}

TEST(AgeGate, TheSixteenToSeventeenButtonStoresItsGroupAndClosesThePopup) {
    GameTestApp app;
    SceneObject& gate = SceneObject::CreateInactive("Gate");
    AgeGateService& service = gate.Add<AgeGateService>();
    service.requireAgeGate = true;
    service.popupTemplate = Content::BuildAgeGatePopup;
    gate.SetActive(true);
    app.Step();
    AgeGatePopup* popup = Scene::Get().Find<AgeGatePopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> chosen;
    Subscription listener =
        AgeGatePopup::OnAgeChosen.Subscribe([&](const std::string& value) { chosen.push_back(value); });

    // The button named over16 stores the 16 to 17 group, not one for everybody above 16.
    popup->over16->Click();
    app.Step();
    EXPECT_EQ(Preferences::Get().GetString(AgeGatePopup::Key), "age_16_17");
    EXPECT_THAT(chosen, testing::ElementsAre("age_16_17"));
    EXPECT_EQ(Scene::Get().Find<AgeGatePopup>(), nullptr);
}

TEST(AgeGate, NoPopupWhenTheSwitchIsOffOrAGroupIsStored) {
    GameTestApp app;
    // The first pass has the switch off and nothing stored, the second has the switch on and a
    // group stored. So each pass has just one reason to show no popup, and neither reason can hide
    // a failure of the other.
    for (const bool require : {false, true}) {
        if (require)
            Preferences::Get().SetString(AgeGatePopup::Key, "age_18");
        SceneObject& gate = SceneObject::CreateInactive("Gate");
        AgeGateService& service = gate.Add<AgeGateService>();
        service.requireAgeGate = require;
        service.popupTemplate = Content::BuildAgeGatePopup;
        gate.SetActive(true);
        app.Step();
        EXPECT_EQ(Scene::Get().Find<AgeGatePopup>(), nullptr) << require;
    }
}

} // namespace
} // namespace Testing
