/*
 * Runs one consent gathering as a routine that polls a shared Run once a frame while the consent
 * service's callbacks fill it. The consent info is requested first, and the form follows only when
 * the status is Required. The routine itself calls onComplete, so the answer never comes from a
 * callback's thread.
 */
#include "game/tovalin/AdConsent.h"

#include "engine/core/Log.h"
#include "sdk/Services.h"

#include <atomic>
#include <mutex>

/// One gathering. The consent service's callbacks write it, on whatever thread they come; the routine reads it once a
/// frame. Shared, so a callback that comes after the routine ended writes to something that still exists.
struct AdConsent::Run {
    std::mutex mutex;
    std::optional<std::string> error;
    std::atomic<bool> isFinished = false;

    void Fail(std::string message) {
        const std::lock_guard lock{mutex};
        error = std::move(message);
    }
};

void AdConsent::GatherConsent(Done onComplete) {
    if (Sdk::ConsentSdk().CanRequestAds()) {
        if (onComplete)
            onComplete(std::nullopt);
        return;
    }
    StartRoutine(Gather(std::make_shared<Run>(), std::move(onComplete)));
}

Routine AdConsent::Gather(std::shared_ptr<Run> run, Done onComplete) {
    co_await NextFrame{};
    Sdk::Consent& consent = Sdk::ConsentSdk();
    consent.RequestInfoUpdate([run, &consent](const std::optional<Sdk::FormError>& error) {
        if (error) {
            // The message is stored before the flag is set, so a routine that sees isFinished also
            // finds the error.
            run->Fail(error->message);
            run->isFinished = true;
            return;
        }
        if (consent.Status() != Sdk::ConsentStatus::Required) {
            run->isFinished = true;
            return;
        }
        consent.LoadAndShowFormIfRequired([run](const std::optional<Sdk::FormError>& formError) {
            if (formError)
                run->Fail(formError->message);
            run->isFinished = true;
        });
    });
    const double start = Time::RealNow();
    // A timeoutSec of 0 or less still waits up to 0.1 seconds.
    const float timeout = std::max(timeoutSec, MinTimeout);
    while (!run->isFinished && !consent.CanRequestAds() && Time::RealNow() - start < timeout)
        co_await NextFrame{};
    std::optional<std::string> error;
    {
        const std::lock_guard lock{run->mutex};
        // Checked again under the lock: a run that finished just as the time ran out keeps its own
        // result instead of "timeout".
        if (!run->isFinished && !consent.CanRequestAds())
            run->error = "timeout";
        error = run->error;
    }
    if (onComplete)
        onComplete(error);
}
