#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Prelude.h"

/// The abilities' sounds, synthesised when first asked for and shared afterwards.
namespace Content::Sounds {

/// A bubbly pop as the decoy springs out.
AudioClipPtr DecoySpawn();
/// A soft glassy shimmer that rises: the hider fades out. Played lower, it sounds like fading back in.
AudioClipPtr Invisibility();
/// A clear sonar ping with a short echo: where the revealed hider is.
AudioClipPtr RevealPing();
/// A deep swelling whoosh with a bright ring on top: the sphere spreads out.
AudioClipPtr SphereBurst();

} // namespace Content::Sounds
