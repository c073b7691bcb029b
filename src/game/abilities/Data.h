#pragma once

#include "game/Prelude.h"
#include "game/abilities/AbilityType.h"

#include <array>

/// The human's ability charges, kept in the preferences so that they last between runs. The static operations work
/// anywhere; the component grants the first-launch charges when it is created.
///
/// Main thread only.
class Data final : public Component {
public:
    using AbilityType = Vantro::Abilities::AbilityType;

    /// Charges granted once per installation, on the first launch.
    static constexpr std::array FirstLaunchGrants{AbilityType::Decoy, AbilityType::Reveal};

    /// Raised with the ability and its new count after every change of a count.
    static inline Event<AbilityType, int> OnAbilityUsesChanged;

    /// 0 when none were ever stored.
    static int GetAbilityUses(AbilityType type);
    /// Adds `amount`, which may be negative, and saves at once. A count stops at the limits of an int rather than wrap.
    static void AddAbilityUses(AbilityType type, int amount);
    /// Takes one charge and reports the use to analytics; false, changing nothing, when there is none.
    static bool ConsumeAbilityUse(AbilityType type);
    /// Grants the first-launch charges that this installation has not had yet. Does something once per run at most.
    static void InitializeAbilities();
    /// Turns an earned reward into a charge: 100 + ability adds one, 200 + ability adds one and uses it at once.
    /// Other ids are ignored.
    static void OnRewardedAdCompleted(int rewardID);

    /// The preference keys.
    static std::string UsesKey(AbilityType type);
    static std::string FirstLaunchKey(AbilityType type);

private:
    void OnCreate() override { InitializeAbilities(); }
    /// Listens for earned rewards while enabled; the ad manager forgets its listeners at every scene change.
    void OnEnable() override;

    static inline bool _isInitialized = false;
};
