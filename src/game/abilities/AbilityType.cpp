/*
 * Looks an ability's name up by its value, so `Names` must stay in the order of the enum's
 * members.
 */
#include "game/abilities/AbilityType.h"

#include <array>

namespace Vantro::Abilities {

std::string ToString(AbilityType type) {
    static constexpr std::array Names{"None", "Decoy", "Reveal", "Invisibility", "Sphere"};
    const auto index = std::size_t(type);
    return index < Names.size() ? Names[index] : std::to_string(int(type));
}

} // namespace Vantro::Abilities
