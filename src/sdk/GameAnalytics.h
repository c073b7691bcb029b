#pragma once

#include <optional>
#include <string_view>

namespace Sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Click, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { RewardedVideo, Interstitial, Banner };
/// Why no advertisement could be shown.
enum class AdError { Unknown, Offline, NoFill, InternalError, InvalidRequest };

/// The words the record uses for each value.
std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);
std::string_view ToString(AdError error);

/// The answers a player can give when asked whether the app may track them.
class TrackingAuthorizationListener {
public:
    virtual void OnTrackingNotDetermined() = 0;
    virtual void OnTrackingRestricted() = 0;
    virtual void OnTrackingDenied() = 0;
    virtual void OnTrackingAuthorized() = 0;

protected:
    ~TrackingAuthorizationListener() = default;
};

/// The game-analytics service: design, progression and advertisement events. Main thread only.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    /// True where the platform must ask the player before the service may start.
    virtual bool NeedsTrackingAuthorization() const = 0;
    /// Asks the player; one of the listener's answers follows. The listener must outlive the question.
    virtual void RequestTrackingAuthorization(TrackingAuthorizationListener& listener) = 0;
    /// Events sent before this are dropped.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// An id of colon-separated parts, such as "match:started:Playroom".
    virtual void SendDesignEvent(std::string_view id, std::optional<float> value = std::nullopt) = 0;
    virtual void SendProgressionEvent(ProgressionStatus status, std::string_view progression,
                                      std::optional<int> score = std::nullopt) = 0;
    virtual void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement,
                             std::optional<AdError> error = std::nullopt) = 0;
};

} // namespace Sdk
