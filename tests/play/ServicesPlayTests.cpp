/*
 * Drives the shipped ad, consent and age services through the running game, starting at the main
 * menu, and checks what reaches the player's data. Every test goes through the consent form first,
 * which leaves a rewarded ad and an interstitial ready to show. From there input comes as key
 * presses, button clicks and bus events, while results are read from the ability counts, the
 * preferences, the analytics records and the text on the console. Answers from the ad service are
 * polled for with StepUntilReal, since they may come some frames after the input that caused them.
 */
#include "content/screens/HouseAdScreens.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/abilities/Data.h"
#include "game/ads/AdManager.h"
#include "game/shell/GameManager.h"
#include "game/tovalin/AdService.h"
#include "game/tovalin/AgeGate.h"
#include "game/tovalin/QAConsoleUI.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Testing {
namespace {

using testing::Contains;
using testing::Not;
using Vantro::Abilities::AbilityType;

constexpr int QAConsoleScene = 4;

/// The game with its own house ads and consent form, started from the menu as a player starts it.
class PlayedServices : public testing::Test {
protected:
    PlayedServices() {
        // The services are installed before the scene loads, so they are already in place when the
        // menu comes up.
        app.InstallShippedServices();
        app.LoadGameScene();
    }

    /// The consent form is up on a first launch; Enter accepts it, and the ads load.
    void AcceptConsent() {
        ASSERT_EQ(Scene::Get().Name(), "MainMenu");
        ASSERT_TRUE(app.AdvanceUntil([] { return Input::Get().IsModal(); }, 1)) << "the form is modal";
        app.PressKey(Key::Enter);
        // Both kinds of ad must be ready before a test goes on. The null check lets the wait keep
        // polling while there is no service instance yet.
        ASSERT_TRUE(app.StepUntilReal([] {
            const AdService* service = AdService::Instance();
            return service && service->CanShowRewarded() && service->CanShowInterstitial();
        }));
    }

    bool IsCardUp() const { return Scene::Get().Find<Content::HouseAdCard>() != nullptr; }

    GameTestApp app;
};

TEST_F(PlayedServices, ThreadedARewardedAdWatchedToTheEndEarnsAChargeThatOutlastsARestart) {
    AcceptConsent();
    ASSERT_EQ(Data::GetAbilityUses(AbilityType::Invisibility), 0) << "no charge, so the button asks for an ad";
    AdManager::Instance()->ShowRewardedAd(103);
    ASSERT_TRUE(app.StepUntilReal([&] { return IsCardUp(); }));
    EXPECT_TRUE(Time::IsPaused()) << "the card suspends the game";
    // The extra 0.2 seconds carry the watch past the reward threshold, so that Escape closes an ad
    // that has earned its reward.
    app.Advance(Content::HouseAdCard::RewardSeconds + 0.2F);
    app.PressKey(Key::Escape);
    ASSERT_TRUE(app.StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Invisibility) == 1; }));
    EXPECT_FALSE(IsCardUp());
    EXPECT_FALSE(Time::IsPaused());
    // Using the charge brings the count from 1 back to 0. The second ad must then raise it to 1
    // again, so the later check cannot pass on a charge left over from the first.
    EXPECT_TRUE(Data::ConsumeAbilityUse(AbilityType::Invisibility)) << "the charge is there to use";

    ASSERT_TRUE(app.StepUntilReal([] { return AdService::Instance()->CanShowRewarded(); })) << "the next one loads";
    AdManager::Instance()->ShowRewardedAd(103);
    ASSERT_TRUE(app.StepUntilReal([&] { return IsCardUp(); }));
    app.Advance(Content::HouseAdCard::RewardSeconds + 0.2F);
    app.PressKey(Key::Escape);
    ASSERT_TRUE(app.StepUntilReal([] { return Data::GetAbilityUses(AbilityType::Invisibility) == 1; }));

    // What a restart reads: the saved file.
    std::ifstream file{app.App().DataFolder() / "preferences.json"};
    // The app is still running when the file is read, so the charge must have been saved without
    // waiting for a shutdown.
    const nlohmann::json saved = nlohmann::json::parse(file);
    // dump() without an indent puts no space after the colon, and the expected text relies on
    // that.
    EXPECT_THAT(saved.dump(), testing::HasSubstr("\"AbilityUses_Invisibility\":1"));
}

TEST_F(PlayedServices, ThreadedARewardedAdClosedEarlyGrantsNothing) {
    AcceptConsent();
    AdManager::Instance()->ShowRewardedAd(103);
    ASSERT_TRUE(app.StepUntilReal([&] { return IsCardUp(); }));
    // Two seconds has to stay below RewardSeconds, or this would count as a full watch.
    app.Advance(2);
    app.PressKey(Key::Escape);
    // The early close is awaited through its analytics record first. A count of zero read straight
    // after Escape would prove little, as a grant might still be on its way.
    ASSERT_TRUE(app.StepUntilReal([&] {
        for (const nlohmann::json& record : app.Analytics())
            if (record.value("placement", "") == "AddCharge_Invisibility_closed_early")
                return true;
        return false;
    }));
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Invisibility), 0);
    EXPECT_FALSE(Time::IsPaused());
}

TEST_F(PlayedServices, ThreadedTheTestersConsoleAsksTheAgeOnceAndDrivesTheAds) {
    AcceptConsent();
    Bus()->OnLoadSceneRequested.Raise(QAConsoleScene);
    ASSERT_TRUE(app.AdvanceUntil([] { return Scene::Get().Name() == "QAConsole"; }, 1));
    app.Step(2);
    AgeGatePopup* popup = Scene::Get().Find<AgeGatePopup>();
    ASSERT_NE(popup, nullptr) << "the console's scene asks the age";
    popup->over18->Click();
    app.Step(2);
    EXPECT_EQ(Preferences::Get().GetString(AgeGatePopup::Key), "age_18");

    QAConsoleUI& console = *Scene::Get().Find<QAConsoleUI>();
    // The console refreshes its text once a second, so 1.1 seconds takes in at least one refresh.
    app.Advance(1.1F);
    EXPECT_THAT(console.stateText->text, testing::HasSubstr("Interstitial ready: True"));
    EXPECT_THAT(console.stateText->text, testing::EndsWith("Age group: age_18"));
    console.btnShowInterstitial->Click();
    ASSERT_TRUE(app.StepUntilReal([&] { return IsCardUp(); }));
    app.PressKey(Key::Escape);
    ASSERT_TRUE(app.StepUntilReal([&] { return !AdService::Instance()->CanShowInterstitial() && !IsCardUp(); }));
    // The service already refuses another interstitial while the text still shows the old answer.
    // This holds only until the next refresh, so nothing that takes game time belongs before this
    // check.
    EXPECT_THAT(console.stateText->text, Not(testing::HasSubstr("Interstitial ready: False")))
        << "refreshed only each second";
    app.Advance(1.1F);
    EXPECT_THAT(console.stateText->text, testing::HasSubstr("Interstitial ready: False")) << "the cooldown runs";
}

} // namespace
} // namespace Testing
