/*
 * Keeps the charge counts in the preferences and turns rewards into charges. Each change of a
 * count goes through Store, which saves before it raises the event, so a listener that asks for
 * the count already gets the new one.
 */
#include "game/abilities/Data.h"

#include "engine/core/Preferences.h"
#include "game/ads/AdManager.h"
#include "game/shell/GameManager.h"
#include "sdk/Services.h"

#include <fmt/core.h>

#include <limits>

namespace {

using Vantro::Abilities::AbilityType;
namespace RewardBand = Vantro::Abilities::RewardBand;

void Store(AbilityType type, int count) {
    Preferences& preferences = Preferences::Get();
    preferences.SetInt(Data::UsesKey(type), count);
    preferences.Save();
    Data::OnAbilityUsesChanged.Raise(type, count);
}

/// The ability that a reward id in `band` stands for, if it is in that band at all.
std::optional<AbilityType> InBand(int rewardID, int band) {
    const int offset = rewardID - band;
    // Id 102 less band 100 gives 2, Reveal. Id 202 is 102 past that band and is refused, but fits
    // the band at 200. Offset 0 would be None, so it is no reward.
    if (offset <= 0 || offset >= RewardBand::Width)
        return std::nullopt;
    return AbilityType(offset);
}

} // namespace

std::string Data::UsesKey(AbilityType type) {
    return "AbilityUses_" + ToString(type);
}

std::string Data::FirstLaunchKey(AbilityType type) {
    return "Ability_FirstLaunch_" + ToString(type);
}

int Data::GetAbilityUses(AbilityType type) {
    return Preferences::Get().GetInt(UsesKey(type));
}

void Data::AddAbilityUses(AbilityType type, int amount) {
    // Summed wide and clamped, so that a count at the limit stays there instead of wrapping to the other end.
    const long long sum = (long long)GetAbilityUses(type) + amount;
    Store(type, int(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

bool Data::ConsumeAbilityUse(AbilityType type) {
    const int count = GetAbilityUses(type);
    // AddAbilityUses can take a count below 0, and such a count also means no charge.
    if (count <= 0)
        return false;
    Store(type, count - 1);
    Sdk::GameAnalyticsSdk().SendDesignEvent(fmt::format("Ability:Used:{}", ToString(type)));
    return true;
}

void Data::InitializeAbilities() {
    // The flag is set before the work, so later calls in this run return at once.
    if (std::exchange(_isInitialized, true))
        return;
    Preferences& preferences = Preferences::Get();
    for (const AbilityType type : FirstLaunchGrants) {
        // Each ability has its own mark, so one added to the list later is still granted on
        // installations that had the others.
        if (preferences.GetInt(FirstLaunchKey(type)) != 0)
            continue;
        AddAbilityUses(type, 1);
        preferences.SetInt(FirstLaunchKey(type), 1);
    }
    preferences.Save();
}

void Data::OnEnable() {
    if (AdManager* manager = AdManager::Instance())
        KeepWhileEnabled(manager->OnRewardedAdCompletedEvent.Subscribe(&Data::OnRewardedAdCompleted));
}

void Data::OnRewardedAdCompleted(int rewardID) {
    if (const std::optional<AbilityType> type = InBand(rewardID, RewardBand::AddCharge)) {
        AddAbilityUses(*type, 1);
    } else if (const std::optional<AbilityType> used = InBand(rewardID, RewardBand::UseAbility)) {
        // The charge must be there before the request goes out, because activating spends one.
        AddAbilityUses(*used, 1);
        if (EventManager* bus = Bus())
            bus->OnAbilityRequested.Raise(*used);
    }
}
