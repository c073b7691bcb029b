/*
 * Turns enum values into words by using each value as an index into a table, so a table must list
 * its words in the order of the enumerators. The tables are static, which keeps the returned views
 * valid.
 */
#include "sdk/GameAnalytics.h"

#include <array>

namespace Sdk {
namespace {

template <std::size_t Count, class Enum>
std::string_view Name(const std::array<std::string_view, Count>& names, Enum value) {
    // A negative value becomes a huge index in this cast, so the one comparison below catches both
    // ends: 3 against a table of three words gives "unknown".
    const auto index = std::size_t(value);
    return index < names.size() ? names[index] : "unknown";
}

} // namespace

std::string_view ToString(ProgressionStatus status) {
    static constexpr std::array<std::string_view, 3> Names{"start", "complete", "fail"};
    return Name(Names, status);
}

std::string_view ToString(AdAction action) {
    static constexpr std::array<std::string_view, 6> Names{"click",           "show",    "failed_show",
                                                           "reward_received", "request", "loaded"};
    return Name(Names, action);
}

std::string_view ToString(AdType type) {
    static constexpr std::array<std::string_view, 3> Names{"rewarded_video", "interstitial", "banner"};
    return Name(Names, type);
}

std::string_view ToString(AdError error) {
    static constexpr std::array<std::string_view, 5> Names{"unknown", "offline", "no_fill", "internal_error",
                                                           "invalid_request"};
    return Name(Names, error);
}

} // namespace Sdk
