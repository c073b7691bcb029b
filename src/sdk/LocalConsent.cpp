/*
 * Keeps the player's consent as one preference and derives the status from it. The form is shown
 * only while the status is Required, and the answer is saved before the caller's callback is
 * posted, so the callback already finds the new status.
 */
#include "sdk/LocalConsent.h"

#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"

namespace Sdk {
namespace {

using Engine::Preferences;

/// The answer comes later, as it would from a server.
void Later(Consent::Done done, std::optional<FormError> error = std::nullopt) {
    Engine::MainThread::Post([done = std::move(done), error = std::move(error)] {
        if (done)
            done(error);
    });
}

} // namespace

LocalConsent::LocalConsent(std::shared_ptr<ConsentPresenter> presenter) : _presenter(std::move(presenter)) {}

void LocalConsent::RequestInfoUpdate(Done done) {
    Later(std::move(done));
}

ConsentStatus LocalConsent::Status() const {
    if (!Preferences::Exists())
        return ConsentStatus::Unknown;
    // Only the key's presence counts, so "declined" gives Obtained just as "accepted" does.
    return Preferences::Get().HasKey(AnswerKey) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

bool LocalConsent::CanRequestAds() const {
    return Status() == ConsentStatus::Obtained;
}

void LocalConsent::LoadAndShowFormIfRequired(Done done) {
    // Both Unknown and Obtained end here, with no form and no error.
    if (Status() != ConsentStatus::Required) {
        Later(std::move(done));
        return;
    }
    if (!_presenter) {
        Later(std::move(done), FormError{"There is no screen to show the consent form on"});
        return;
    }
    // The lambda does not capture `this`, so the answer may arrive after this object is gone.
    _presenter->ShowConsentForm([done = std::move(done)](bool accepted) {
        Preferences& preferences = Preferences::Get();
        preferences.SetString(AnswerKey, accepted ? "accepted" : "declined");
        preferences.Save();
        Later(done);
    });
}

void LocalConsent::Reset() {
    if (!Preferences::Exists())
        return;
    Preferences::Get().DeleteKey(AnswerKey);
    Preferences::Get().Save();
}

} // namespace Sdk
