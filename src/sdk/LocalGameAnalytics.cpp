/*
 * Turns game events into JSON records and hands them to the analytics log. Initialize has to come
 * first: each Send method asks Accepts, which warns and has the event dropped until then. Optional
 * fields are added only when they have a value, so a reader of the log can tell a missing value
 * from a zero.
 */
#include "sdk/LocalGameAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Sdk {
LocalGameAnalytics::LocalGameAnalytics(std::shared_ptr<AnalyticsLog> log) : _log(std::move(log)) {}

void LocalGameAnalytics::RequestTrackingAuthorization(TrackingAuthorizationListener& listener) {
    // Nothing is tracked and nothing leaves the machine, so there is nothing to refuse.
    listener.OnTrackingAuthorized();
}

void LocalGameAnalytics::Initialize() {
    // The exchange returns the old value: the first call gets false and writes the session record,
    // and later calls get true and return.
    if (std::exchange(_isInitialized, true))
        return;
    _log->Write({{"kind", "session"}, {"service", "game_analytics"}, {"event", "initialized"}});
}

void LocalGameAnalytics::SendDesignEvent(std::string_view id, std::optional<float> value) {
    if (!Accepts(id))
        return;
    // A brace list of pairs that each begin with a string becomes a JSON object, not an array.
    nlohmann::json record{{"kind", "design"}, {"id", id}};
    // JSON has no word for infinity or NaN; such a value is left out rather than written as null.
    if (value && std::isfinite(*value))
        record["value"] = *value;
    _log->Write(std::move(record));
}

void LocalGameAnalytics::SendProgressionEvent(ProgressionStatus status, std::string_view progression,
                                              std::optional<int> score) {
    if (!Accepts(progression))
        return;
    nlohmann::json record{{"kind", "progression"}, {"status", ToString(status)}, {"progression", progression}};
    // Tests whether a score was given, not its value, so a score of 0 is written.
    if (score)
        record["score"] = *score;
    _log->Write(std::move(record));
}

void LocalGameAnalytics::SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                     std::string_view placement, std::optional<AdError> error) {
    // The placement is what names the dropped event in the warning.
    if (!Accepts(placement))
        return;
    nlohmann::json record{{"kind", "ad"},
                          {"action", ToString(action)},
                          {"type", ToString(type)},
                          {"sdk", adSdkName},
                          {"placement", placement}};
    if (error)
        record["error"] = ToString(*error);
    _log->Write(std::move(record));
}

// Each refusal writes a warning, so this is asked once per event and not used as a plain query.
bool LocalGameAnalytics::Accepts(std::string_view what) const {
    if (!_isInitialized)
        Engine::Log::Warning("[GameAnalytics] \"{}\" was sent before the service was initialised, and is dropped",
                             what);
    return _isInitialized;
}

} // namespace Sdk
