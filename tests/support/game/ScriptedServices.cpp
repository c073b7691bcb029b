/*
 * Plays the advertising, consent and referrer services under the test's control. Loading an ad
 * only queues the request with its callback; Fill and Fail later run that callback on the caller's
 * own thread. Consent errors and referrer answers come from a second thread, which is joined
 * before the call returns, so their effects are visible to the test straight away.
 */
#include "support/game/ScriptedServices.h"

#include "engine/core/Time.h"

#include <stdexcept>
#include <thread>

namespace Testing {

std::string ScriptedAd::AdapterClassName() const {
    if (adapterThrows)
        throw std::runtime_error("no response information");
    return adapter;
}

void ScriptedAds::Load(Sdk::FullScreenFormat format, const std::string& adUnit, LoadDone done) {
    loads.push_back({format, adUnit, std::move(done), Engine::Time::Now()});
}

std::shared_ptr<Sdk::BannerView> ScriptedAds::CreateBanner(const std::string& /*adUnit*/, Sdk::BannerSize /*size*/,
                                                           float width, Sdk::AdPosition position) {
    auto banner = std::make_shared<ScriptedBanner>();
    banner->width = width;
    banner->position = position;
    banners.push_back(banner);
    return banner;
}

// The pointers lead into loads, so a further Load can move the requests and leave them dangling.
std::vector<ScriptedAds::Request*> ScriptedAds::LoadsOf(Sdk::FullScreenFormat format) {
    std::vector<Request*> found;
    for (Request& request : loads)
        if (request.format == format)
            found.push_back(&request);
    return found;
}

std::shared_ptr<ScriptedAd> ScriptedAds::Fill(Sdk::FullScreenFormat format) {
    auto ad = std::make_shared<ScriptedAd>();
    // Needs at least one earlier request of this format, as back() has no element otherwise. The
    // answered request stays in loads.
    LoadsOf(format).back()->done(ad, std::nullopt);
    return ad;
}

void ScriptedAds::Fail(Sdk::FullScreenFormat format, int code) {
    LoadsOf(format).back()->done(nullptr, Sdk::AdErrorInfo{code, "scripted failure"});
}

void ScriptedConsent::RequestInfoUpdate(Done done) {
    ++updates;
    if (updateError)
        std::thread{[done = std::move(done), error = *updateError] { done(Sdk::FormError{error}); }}.join();
}

void ScriptedReferrer::AnswerFromAnotherThread(std::optional<std::string> error, std::string referrer) {
    // GetReferrer must have stored done first.
    std::thread{[this, error = std::move(error), referrer = std::move(referrer)] { done(error, referrer); }}.join();
}

} // namespace Testing
