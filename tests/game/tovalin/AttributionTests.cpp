/*
 * Checks how the attribution bridge treats the install referrer's answer. With skipping on, an
 * organic install keeps attribution from starting and holds back ad revenue, while an empty text
 * or an error lets it start. The fixture puts scripted attribution and referrer services in place,
 * Start builds a configured bridge, and the test then delivers the referrer's answer itself. That
 * order matters, because revenue logged before the answer is still forwarded.
 */
#include "game/tovalin/AttributionAdAndIAPCallbacks.h"
#include "support/game/GameTestApp.h"
#include "support/game/ScriptedServices.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

class Attribution : public testing::Test {
protected:
    // The services below are already built here, since members are initialised before the
    // constructor body whatever their place in the class.
    Attribution() {
        Sdk::Services services = Sdk::Services::Local(app.App().DataFolder());
        services.attribution = attribution;
        services.installReferrer = referrer;
        Sdk::Services::Install(std::move(services));
    }

    AttributionAdAndIAPCallbacks& Start(bool skipOrganic = true, bool purchases = false) {
        // Inactive until both switches are set, so the bridge does not wake with its defaults.
        SceneObject& object = SceneObject::CreateInactive("Attribution");
        AttributionAdAndIAPCallbacks& bridge = object.Add<AttributionAdAndIAPCallbacks>();
        bridge.skipOrganicUsers = skipOrganic;
        bridge.enablePurchaseTracking = purchases;
        object.SetActive(true);
        return bridge;
    }

    static void Pay() { AttributionAdAndIAPCallbacks::LogAdRevenue("net", "unit", "banner", "USD", 0.5); }

    GameTestApp app;
    std::shared_ptr<ScriptedAttribution> attribution = std::make_shared<ScriptedAttribution>();
    std::shared_ptr<ScriptedReferrer> referrer = std::make_shared<ScriptedReferrer>();
};

TEST_F(Attribution, ThreadedAnOrganicInstallStartsNothingAndSuppressesRevenueInAnyCase) {
    for (const char* text : {"utm_source=store&utm_medium=organic", "UTM_SOURCE=STORE&UTM_MEDIUM=ORGANIC"}) {
        // Both passes share one attribution double, so the payments of the last pass must go
        // first.
        attribution->revenue.clear();
        AttributionAdAndIAPCallbacks& bridge = Start();
        Pay();
        EXPECT_EQ(attribution->revenue.size(), 1U) << "paid before the answer: forwarded";
        referrer->AnswerFromAnotherThread(std::nullopt, text);
        EXPECT_TRUE(bridge.isOrganicUser);
        EXPECT_FALSE(attribution->isStarted);
        Pay();
        // Still the one payment from before the answer: the second Pay added nothing.
        EXPECT_EQ(attribution->revenue.size(), 1U) << text;
        bridge.Object().DestroyImmediately();
    }
}

TEST_F(Attribution, ThreadedOrganicInstallsStartWhenNotSkippedAndOthersAlways) {
    const std::pair<std::optional<std::string>, std::string> answers[] = {
        {std::nullopt, "utm_medium=organic"}, {std::nullopt, ""}, {"store unavailable", ""}};
    // Pass 0 is organic with skipping off; passes 1 and 2 keep it on and get an empty text and an
    // error.
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        attribution->isStarted = false;
        AttributionAdAndIAPCallbacks& bridge = Start(i != 0);
        referrer->AnswerFromAnotherThread(answers[i].first, answers[i].second);
        EXPECT_TRUE(attribution->isStarted) << i;
        EXPECT_FALSE(attribution->connectorBuilt) << "purchase tracking is off by default";
        bridge.Object().DestroyImmediately();
    }
}

TEST_F(Attribution, ThreadedAReferrerAnswerAfterTheBridgeIsGoneIsDropped) {
    AttributionAdAndIAPCallbacks& bridge = Start();
    bridge.Object().DestroyImmediately();
    // The referrer still holds the callback it was given, so the answer arrives after its bridge
    // has been destroyed.
    referrer->AnswerFromAnotherThread(std::nullopt, "");
    EXPECT_FALSE(attribution->isStarted);
}

TEST_F(Attribution, PurchaseTrackingBuildsTheConnectorAndAnswersItsQuestions) {
    AttributionAdAndIAPCallbacks& bridge = Start(true, true);
    referrer->AnswerFromAnotherThread(std::nullopt, "");
    EXPECT_TRUE(attribution->connectorBuilt);
    const auto first = bridge.PurchaseRevenueAdditionalParameters(Sdk::StoreKitVersion::First, 2, 3);
    EXPECT_EQ(first.at("storekit_version"), "1.0");
    EXPECT_EQ(first.at("additional_param"), "sk1_value");
    EXPECT_EQ(first.at("product_count"), "2");
    EXPECT_EQ(first.at("transaction_count"), "3");
    EXPECT_EQ(bridge.PurchaseRevenueAdditionalParameters(Sdk::StoreKitVersion::Second, 0, 0).at("storekit_version"),
              "2.0");
}

} // namespace
} // namespace Testing
