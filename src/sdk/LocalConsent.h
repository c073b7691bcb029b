#pragma once

#include "sdk/Consent.h"

#include <memory>

namespace Sdk {

/// Draws the consent form. The game's screens provide it; main thread only.
class ConsentPresenter {
public:
    virtual ~ConsentPresenter() = default;
    /// Asks the player; `answered` is called once, with true when they accepted.
    virtual void ShowConsentForm(std::function<void(bool accepted)> answered) = 0;
};

/// Asks once and remembers the answer in the preferences. Callbacks come on the main thread, in a later frame.
class LocalConsent final : public Consent {
public:
    /// Where the answer is kept: "accepted" or "declined".
    static constexpr const char* AnswerKey = "consent_answer";

    /// Without a presenter the form cannot be shown, and asking for it reports an error.
    explicit LocalConsent(std::shared_ptr<ConsentPresenter> presenter);

    void RequestInfoUpdate(Done done) override;
    ConsentStatus Status() const override;
    bool CanRequestAds() const override;
    void LoadAndShowFormIfRequired(Done done) override;
    void Reset() override;

private:
    std::shared_ptr<ConsentPresenter> _presenter;
};

} // namespace Sdk
