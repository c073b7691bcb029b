/*
 * Checks on a worker thread whether the analytics log's folder exists and can be written to, and
 * records each change of the collection switch in that log.
 */
#include "sdk/LocalAppAnalytics.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Sdk {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: break;
    }
    // UnavailableOther and values outside the enum both end up here.
    return "UnavailableOther";
}

LocalAppAnalytics::LocalAppAnalytics(std::shared_ptr<AnalyticsLog> log) : _log(std::move(log)) {}

LocalAppAnalytics::~LocalAppAnalytics() = default;

void LocalAppAnalytics::CheckAndFixDependencies(DependencyCallback done) {
    // A new check first waits for the one before, its callback included, so two never run at once.
    // `done` must therefore not start another check itself: the worker would be joining itself.
    if (_worker.joinable())
        _worker.join();
    _worker = std::jthread{[this, done = std::move(done)] { done(Check()); }};
}

void LocalAppAnalytics::SetCollectionEnabled(bool enabled) {
    // The exchange yields the previous value, so setting the same value twice writes one record at
    // most.
    if (_isCollectionEnabled.exchange(enabled) != enabled)
        _log->Write({{"kind", "app_analytics"}, {"collection", enabled}});
}

DependencyStatus LocalAppAnalytics::Check() const {
    namespace fs = std::filesystem;
    const fs::path folder = _log->File().parent_path();
    std::error_code error;
    // Repairing means making the folder the log goes to.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        return DependencyStatus::UnavailableMissing;
    const auto permissions = fs::status(folder, error).permissions();
    // Looks at the owner's write bit alone: mode 0755 passes, 0555 gives UnavailableOther.
    if (error || (permissions & fs::perms::owner_write) == fs::perms::none)
        return DependencyStatus::UnavailableOther;
    return DependencyStatus::Available;
}

} // namespace Sdk
