#pragma once

#include "sdk/CallbackThread.h"
#include "sdk/Services.h"

#include <atomic>
#include <memory>
#include <random>
#include <string>

namespace Monkey {

/// Which outside services misbehave at the moment. The monkey changes it while the game runs; the services read it
/// on the main thread and on their workers.
struct FaultPlan {
    /// Every error message the services make up starts with this, so the run can tell a reported fault of ours from
    /// one of the game's.
    static constexpr const char* Marker = "injected";

    /// Chance that a full-screen ad or banner load fails, 0..1.
    std::atomic<float> adLoadFailure = 0;
    /// Of the failed loads, the share that report no fill rather than an error.
    std::atomic<float> noFillShare = 0.5F;
    /// Chance that a loaded ad fails when shown.
    std::atomic<float> adShowFailure = 0;
    /// Chance that asking an ad for its adapter throws.
    std::atomic<float> adapterFailure = 0;
    std::atomic<bool> consentFails = false;
    std::atomic<bool> attributionFails = false;
    std::atomic<bool> referrerFails = false;
    std::atomic<bool> storeUpdateFails = false;
    std::atomic<bool> appAnalyticsMissing = false;
    std::atomic<bool> isOffline = false;

    /// Whether a draw of chance `chance` comes up; any thread.
    bool Roll(float chance);
    /// Everything well again.
    void Clear();
    /// A fresh random mix of faults.
    void Shuffle(std::mt19937_64& random);

    /// Where made-up failures are answered from, as a phone's services answer from threads of their own.
    Sdk::CallbackThread worker;

private:
    std::mutex _mutex;
    std::mt19937_64 _random{7};
};

/// The local services, each wrapped so that it fails as `plan` says. The ads draw on `screens` as the game's do.
Sdk::Services FlakyServices(const std::filesystem::path& dataFolder, Sdk::Services::Screens screens,
                            const std::shared_ptr<FaultPlan>& plan);

} // namespace Monkey
