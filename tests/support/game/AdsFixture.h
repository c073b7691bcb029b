#pragma once

#include "game/ads/AdManager.h"
#include "game/tovalin/AdService.h"
#include "support/game/GameTestApp.h"
#include "support/game/ScriptedServices.h"

#include <gtest/gtest.h>

namespace Testing {

/// The persistent root with its ad manager, and an ad service whose advertising the test scripts. Consent is given,
/// and the advertising is initialised, so one interstitial and one rewarded load wait for an answer.
class AdsFixture : public testing::Test {
protected:
    AdsFixture();

    AdService& Service() { return *AdService::Instance(); }
    AdManager& Manager() { return *AdManager::Instance(); }
    /// Answers the waiting loads of both formats with ads, and brings the answers to the main thread.
    void FillBoth();
    /// Runs the frame that delivers what other threads posted.
    void Deliver() { app.Step(); }
    /// The ad events' "action:type:placement" in the analytics log.
    std::vector<std::string> AdEvents();

    GameTestApp app;
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<ScriptedConsent> consent = std::make_shared<ScriptedConsent>();
    std::shared_ptr<ScriptedAttribution> attribution = std::make_shared<ScriptedAttribution>();
    /// Never answers unless told, so the install counts as not organic.
    std::shared_ptr<ScriptedReferrer> referrer = std::make_shared<ScriptedReferrer>();
    std::shared_ptr<ScriptedAd> interstitial;
    std::shared_ptr<ScriptedAd> rewarded;
};

} // namespace Testing
