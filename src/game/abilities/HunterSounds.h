#pragma once

#include "game/audio/TemporarySound.h"

namespace Vantro::Abilities {

/// How the hunter's ability sounds carry: fully in the world, fading out evenly to 35 m, wide enough not to jump
/// between the ears as the hunter turns.
inline constexpr Audio::TemporarySoundSettings HunterAbilitySound{
    .volume = 0.6F,
    .pitch = 1,
    .spatial = {.blend = 1, .rolloff = Rolloff::Linear, .minDistance = 1, .maxDistance = 35, .spread = 360}};

} // namespace Vantro::Abilities
