/*
 * Passes game happenings to the game-analytics service along two paths. Match, role, settings and
 * ad events go out at once, while the mechanic events add to static tallies that stay in memory.
 * SendMatchSummary later turns the tallies above zero into design events, and sending does not
 * clear them. ResetMatchCounters therefore has to run between two matches, or the second summary
 * would include the counts of the first.
 */
#include "game/analytics/GameAnalyticsEvents.h"

#include "sdk/Services.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <string>

namespace Vantro::Analytics {
namespace {

using Sdk::AdAction;
using Sdk::AdType;

constexpr std::string_view DefaultPlacement = "default";

// Without a value the service gets an empty optional rather than 0, so an event that carries no
// number stays distinct from one that measured zero.
void Design(std::string_view id, std::optional<float> value = std::nullopt) {
    Sdk::GameAnalyticsSdk().SendDesignEvent(id, value);
}

/// One more, except at the largest count a tally can hold.
void Bump(std::int32_t& counter) {
    // The test comes before the increment because overflowing a signed integer is undefined
    // behaviour. A tally at 2147483647 simply stays there.
    if (counter < std::numeric_limits<std::int32_t>::max())
        ++counter;
}

std::string Lower(std::string_view text) {
    std::string lower{text};
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for bytes above 127.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// Looks for a known word anywhere in the text, whatever its case, so "Rewarded_Video" gives
// RewardedVideo. Empty or unknown text gives nullopt.
std::optional<AdType> AdTypeFromText(std::string_view text) {
    const std::string lower = Lower(text);
    // The order of the tests decides when a text holds two words: "rewarded_interstitial" is an
    // Interstitial because this test runs first.
    if (lower.find("interstitial") != std::string::npos)
        return AdType::Interstitial;
    if (lower.find("rewarded") != std::string::npos)
        return AdType::RewardedVideo;
    if (lower.find("banner") != std::string::npos)
        return AdType::Banner;
    return std::nullopt;
}

// Unlike the ad type, an action has to match a whole word apart from case: "Loaded" is known, but
// "ad_loaded" is not. Several words may share one action, so a failed load is reported as
// FailedShow too.
std::optional<AdAction> AdActionFromText(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, AdAction>, 9> Words{{{"show", AdAction::Show},
                                                                                 {"onpaid", AdAction::Show},
                                                                                 {"fail", AdAction::FailedShow},
                                                                                 {"fail_load", AdAction::FailedShow},
                                                                                 {"load_fail", AdAction::FailedShow},
                                                                                 {"reward", AdAction::RewardReceived},
                                                                                 {"loaded", AdAction::Loaded},
                                                                                 {"request", AdAction::Request},
                                                                                 {"clicked", AdAction::Click}}};
    const std::string lower = Lower(text);
    for (const auto& [word, action] : Words)
        if (lower == word)
            return action;
    return std::nullopt;
}

} // namespace

void GameAnalyticsEvents::SendSessionStart() {
    Design("session:start");
}

void GameAnalyticsEvents::ResetMatchCounters() {
    // The list holds pointers so that the loop writes to the tallies themselves. A new tally has
    // to be added both here and to the table in SendMatchSummary.
    for (std::int32_t* counter : {&MatchPaintStrokes, &MatchWhistles, &MatchShots, &MatchHidersCaught,
                                  &MatchPoseChanges, &MatchPipetteUses, &MatchCameraRotations, &MatchCameraZooms})
        *counter = 0;
}

void GameAnalyticsEvents::SendMatchStarted(std::string_view levelName) {
    Design(fmt::format("match:started:{}", levelName));
    // Opens the progression that SendMatchResult closes with Complete or Fail, so both should be
    // given the same level name.
    Sdk::GameAnalyticsSdk().SendProgressionEvent(Sdk::ProgressionStatus::Start, levelName);
}

void GameAnalyticsEvents::SendMatchRoleAssigned(std::string_view role) {
    Design(fmt::format("match:role_assigned:{}", role));
}

void GameAnalyticsEvents::SendPlayerCaught(std::int32_t survivalTimeSeconds) {
    Design("match:player_caught", float(survivalTimeSeconds));
}

void GameAnalyticsEvents::SendMatchResult(bool isWin, std::string_view role, std::int32_t durationSeconds,
                                          std::string_view levelName) {
    // The duration is sent twice, as this event's value and as the number of the progression
    // event. A hunter's loss on Playroom after 95 seconds gives
    // "match:completed:loss:Hunter:Playroom" with 95.
    Design(fmt::format("match:completed:{}:{}:{}", isWin ? "win" : "loss", role, levelName), float(durationSeconds));
    Sdk::GameAnalyticsSdk().SendProgressionEvent(
        isWin ? Sdk::ProgressionStatus::Complete : Sdk::ProgressionStatus::Fail, levelName, durationSeconds);
}

void GameAnalyticsEvents::SendMatchSummary(std::string_view /*role*/, std::string_view levelName) {
    // The group in each name belongs to the tally, not to the role: a hider turned hunter reports both.
    const std::array<std::pair<std::int32_t, std::string_view>, 8> tallies{{
        {MatchPaintStrokes, ":hider:paint_strokes"},
        {MatchWhistles, ":hider:whistles"},
        {MatchPoseChanges, ":hider:pose_changes"},
        {MatchPipetteUses, ":hider:pipette_uses"},
        {MatchCameraRotations, ":hider:camera_rotations"},
        {MatchCameraZooms, ":hider:camera_zooms"},
        {MatchShots, ":hunter:shots"},
        {MatchHidersCaught, ":hunter:hiders_caught"},
    }};
    // A tally of zero sends nothing, so a missing event stands for no use. On Playroom, 12 strokes
    // and 0 whistles give just "match:summary:Playroom:hider:paint_strokes" with the value 12.
    for (const auto& [count, suffix] : tallies)
        if (count > 0)
            Design(fmt::format("match:summary:{}{}", levelName, suffix), float(count));
}

void GameAnalyticsEvents::SendSettingsChanged(std::string_view settingType, float value) {
    Design(fmt::format("settings:changed:{}", settingType), value);
}

// Nothing is sent here or in the other mechanic methods below: a call costs one increment, and the
// service gets the total from SendMatchSummary. They can therefore be called for frequent actions
// such as strokes or camera turns.
void GameAnalyticsEvents::SendMechanicPainted(std::string_view /*surfaceType*/) {
    Bump(MatchPaintStrokes);
}

void GameAnalyticsEvents::SendMechanicWhistled() {
    Bump(MatchWhistles);
}

void GameAnalyticsEvents::SendMechanicHunterShot() {
    Bump(MatchShots);
}

void GameAnalyticsEvents::SendMechanicHunterCaughtHider() {
    Bump(MatchHidersCaught);
}

void GameAnalyticsEvents::SendMechanicPoseChanged() {
    Bump(MatchPoseChanges);
}

void GameAnalyticsEvents::SendMechanicPipetteUsed() {
    Bump(MatchPipetteUses);
}

void GameAnalyticsEvents::SendMechanicCameraRotated() {
    Bump(MatchCameraRotations);
}

void GameAnalyticsEvents::SendMechanicCameraZoomed() {
    Bump(MatchCameraZooms);
}

void GameAnalyticsEvents::SendAdEvent(Sdk::AdAction action, Sdk::AdType type, std::string_view placement) {
    Sdk::GameAnalyticsSdk().SendAdEvent(action, type, AdSdkName, placement);
}

// The action is fixed to FailedShow, and the reason travels as an extra argument. A failure
// reported in words through the text overload below reaches the service without a reason.
void GameAnalyticsEvents::SendAdFailedEvent(Sdk::AdType type, Sdk::AdError errorReason, std::string_view placement) {
    Sdk::GameAnalyticsSdk().SendAdEvent(AdAction::FailedShow, type, AdSdkName, placement, errorReason);
}

void GameAnalyticsEvents::SendAdEvent(std::string_view adType, std::string_view action) {
    const std::optional<AdType> type = AdTypeFromText(adType);
    const std::optional<AdAction> known = AdActionFromText(action);
    // Both words have to be understood, since a typed ad event needs both values. With ("Banner",
    // "closed") the type is known but the action is not, so "ad:Banner:closed" goes out with its
    // capitals kept.
    if (!type || !known) {
        Design(fmt::format("ad:{}:{}", adType, action));
        return;
    }
    // The enum arguments select the typed overload, which takes the action before the type, the
    // reverse of this method's order. The words carry no placement, so the default one is filled
    // in.
    SendAdEvent(*known, *type, DefaultPlacement);
}

} // namespace Vantro::Analytics
