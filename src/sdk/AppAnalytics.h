#pragma once

#include <functional>
#include <string_view>

namespace Sdk {

/// The outcome of the app-analytics service's dependency check.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

std::string_view ToString(DependencyStatus status);

/// The app-analytics service: it collects nothing until its dependencies are found and collection is switched on.
class AppAnalytics {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~AppAnalytics() = default;

    /// Looks for what the service needs, and repairs what it can. `done` is called once, on a worker thread, and the
    /// service waits for it before it is destroyed.
    virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
    /// Any thread.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
};

} // namespace Sdk
