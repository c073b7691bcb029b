/*
 * Sets up the persistent game objects over scripted ad services and turns logged ad records into
 * short strings. The scripted services must be installed before the persistent root is built,
 * replacing those the app installed for itself.
 */
#include "support/game/AdsFixture.h"

#include "content/PersistentRoot.h"

namespace Testing {

AdsFixture::AdsFixture() {
    Sdk::Services services = Sdk::Services::Local(app.App().DataFolder());
    services.ads = ads;
    services.consent = consent;
    services.attribution = attribution;
    services.installReferrer = referrer;
    Sdk::Services::Install(std::move(services));
    Content::BuildPersistentRoot();
    Content::BuildPersistentServices();
    Content::BuildSceneData();
    app.Step();
    // Reports the advertising as initialised by hand, then steps a frame to deliver what that
    // posted.
    if (ads->initialized)
        ads->initialized();
    Deliver();
}

void AdsFixture::FillBoth() {
    interstitial = ads->Fill(Sdk::FullScreenFormat::Interstitial);
    rewarded = ads->Fill(Sdk::FullScreenFormat::Rewarded);
    Deliver();
}

std::vector<std::string> AdsFixture::AdEvents() {
    std::vector<std::string> events;
    // Missing fields become empty text, so the colons stay in place.
    for (const nlohmann::json& record : app.Analytics())
        if (record.value("kind", "") == "ad")
            events.push_back(record.value("action", "") + ":" + record.value("type", "") + ":" +
                             record.value("placement", ""));
    return events;
}

} // namespace Testing
