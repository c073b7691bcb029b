#pragma once

#include <functional>

namespace Sdk {

enum class UpdateAvailability { Unknown, NotAvailable, Available, InProgress };

/// The store's in-app update service. Its callbacks may come on any thread.
class StoreUpdate {
public:
    virtual ~StoreUpdate() = default;
    /// `done` receives whether the store could be asked, and its answer.
    virtual void RequestUpdateInfo(std::function<void(bool succeeded, UpdateAvailability)> done) = 0;
    /// Starts the blocking update that the player cannot skip; `done` says whether it went through.
    virtual void StartImmediateUpdate(std::function<void(bool succeeded)> done) = 0;
};

} // namespace Sdk
