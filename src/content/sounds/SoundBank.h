#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Prelude.h"

namespace Vantro::Audio {
class AudioManager;
class LocalAudioSource;
} // namespace Vantro::Audio

/// The game's sounds, synthesised when first asked for and shared afterwards.
namespace Content::Sounds {

/// A soft wooden tick, and its slightly lower partner, for the countdown.
AudioClipPtr TickHigh();
AudioClipPtr TickLow();
/// A rising three-note fanfare: the action begins.
AudioClipPtr GameStart();
/// A bright major arpeggio that lands on a chord.
AudioClipPtr HidersWin();
/// A bold brassy call with a low ending.
AudioClipPtr HuntersWin();
/// A two-note warning horn: the hunters are out.
AudioClipPtr HuntersAppear();

/// Soft footfalls on a floor, in four variants.
std::vector<AudioClipPtr> Footsteps();
/// The paint gun's wet pop.
AudioClipPtr Shoot();
/// A two-tone whistle that rises and falls.
AudioClipPtr Whistle();
/// The hiss at the start of a paint stroke, and the loop while it goes on.
AudioClipPtr PaintStart();
AudioClipPtr PaintLoop();
/// A cartoon descending "boop" when a hider is caught.
AudioClipPtr Death();

/// Fills every clip slot of the scene's audio manager.
void FillAudioManager(Vantro::Audio::AudioManager& manager);
/// Fills every clip slot of a character's sound component.
void FillCharacterSounds(Vantro::Audio::LocalAudioSource& source);

} // namespace Content::Sounds
