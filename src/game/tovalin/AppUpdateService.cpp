/*
 * Checks for a newer version in a routine of two steps: ask the store, then start its immediate
 * update if one is available. Each step waits frame by frame on atomics that the store's callback
 * sets, and shared ownership keeps those alive for a callback that outlasts the routine.
 */
#include "game/tovalin/AppUpdateService.h"

#include "engine/core/Log.h"
#include "sdk/Services.h"

#include <atomic>

/// Written by the store's callback on its thread, read by the routine each frame.
struct AppUpdateService::Answer {
    std::atomic<bool> isDone = false;
    std::atomic<bool> succeeded = false;
    std::atomic<Sdk::UpdateAvailability> availability = Sdk::UpdateAvailability::Unknown;
};

void AppUpdateService::OnCreate() {
    if (_instance && _instance.Get() != this) {
        // Only this component goes: whatever else its object carries stays.
        Destroy();
        return;
    }
    _instance = this;
    Object().KeepAcrossScenes();
}

void AppUpdateService::CheckForUpdate() {
    StartRoutine(Check());
}

Routine AppUpdateService::Check() {
    const auto info = std::make_shared<Answer>();
    Sdk::StoreUpdateSdk().RequestUpdateInfo([info](bool succeeded, Sdk::UpdateAvailability availability) {
        info->succeeded = succeeded;
        info->availability = availability;
        // Set last, so a routine that sees it true also reads the finished values of the other
        // two.
        info->isDone = true;
    });
    while (!info->isDone)
        co_await NextFrame{};
    if (!info->succeeded || info->availability != Sdk::UpdateAvailability::Available)
        co_return;
    const auto update = std::make_shared<std::atomic<bool>>(false);
    // Only the end of the update matters here; its result is ignored.
    Sdk::StoreUpdateSdk().StartImmediateUpdate([update](bool) { *update = true; });
    while (!*update)
        co_await NextFrame{};
}
