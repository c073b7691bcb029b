#pragma once

#include <string>

namespace Vantro::Abilities {

/// The names form preference keys, analytics texts and advertisement placements, so they must never change.
enum class AbilityType { None, Decoy, Reveal, Invisibility, Sphere };

/// The member's name, or the number for a value that has none.
std::string ToString(AbilityType type);

/// A rewarded advertisement's id is one of these bands plus an ability's value.
namespace RewardBand {
/// Earns one charge.
inline constexpr int AddCharge = 100;
/// Earns one charge and uses it at once.
inline constexpr int UseAbility = 200;
inline constexpr int Width = 100;
} // namespace RewardBand

} // namespace Vantro::Abilities
