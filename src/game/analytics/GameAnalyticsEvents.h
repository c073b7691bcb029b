#pragma once

#include "sdk/GameAnalytics.h"

#include <cstdint>
#include <string_view>

namespace Vantro::Analytics {

/// Every analytics event of the game, in its own words, and the local player's tallies of one match, reported at its
/// end. Main thread only. Callers count only what the local player does; bots never count.
class GameAnalyticsEvents {
public:
    /// The advertisement service named in ad events.
    static constexpr std::string_view AdSdkName = "tovalin";

    // The tallies of this match; zeroed at each lobby start.
    static inline std::int32_t MatchPaintStrokes = 0;
    static inline std::int32_t MatchWhistles = 0;
    static inline std::int32_t MatchShots = 0;
    static inline std::int32_t MatchHidersCaught = 0;
    static inline std::int32_t MatchPoseChanges = 0;
    static inline std::int32_t MatchPipetteUses = 0;
    static inline std::int32_t MatchCameraRotations = 0;
    static inline std::int32_t MatchCameraZooms = 0;

    static void SendSessionStart();
    static void ResetMatchCounters();
    /// "match:started:" and the level, and the level's progression begins.
    static void SendMatchStarted(std::string_view levelName);
    /// `role` is "Hunter" or "Hider".
    static void SendMatchRoleAssigned(std::string_view role);
    /// Seconds the local hider survived, from the lobby start.
    static void SendPlayerCaught(std::int32_t survivalTimeSeconds);
    /// "match:completed:win:Hider:Playroom" and the like, valued with the duration, and the level's progression ends.
    static void SendMatchResult(bool isWin, std::string_view role, std::int32_t durationSeconds,
                                std::string_view levelName);
    /// One event for each tally above 0. It leaves the tallies as they are.
    static void SendMatchSummary(std::string_view role, std::string_view levelName);
    static void SendSettingsChanged(std::string_view settingType, float value);

    /// `surfaceType` names what was painted; it is not reported.
    static void SendMechanicPainted(std::string_view surfaceType);
    static void SendMechanicWhistled();
    static void SendMechanicHunterShot();
    static void SendMechanicHunterCaughtHider();
    static void SendMechanicPoseChanged();
    static void SendMechanicPipetteUsed();
    static void SendMechanicCameraRotated();
    static void SendMechanicCameraZoomed();

    static void SendAdEvent(Sdk::AdAction action, Sdk::AdType type, std::string_view placement);
    static void SendAdFailedEvent(Sdk::AdType type, Sdk::AdError errorReason, std::string_view placement);
    /// For services that name their ads and actions in words, such as ("banner", "loaded"). What is not understood is
    /// sent as the design event "ad:<type>:<action>", in the words given.
    static void SendAdEvent(std::string_view adType, std::string_view action);
};

} // namespace Vantro::Analytics
