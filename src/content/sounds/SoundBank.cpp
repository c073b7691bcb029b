/*
 * Synthesises the game's sounds in code and hands the finished clips to the audio components. Each
 * public sound function keeps its result in a function-local static, so the synthesis runs at the
 * first call and later callers get the same clip. Bell and Horn only add voices to a synth that
 * the caller owns, so a tune is a list of notes with start times, turned into a clip by Build.
 * Between them, the two Fill functions at the end ask for every sound.
 */
#include "content/sounds/SoundBank.h"

#include "engine/audio/Synth.h"
#include "game/audio/AudioManager.h"
#include "game/audio/LocalAudioSource.h"

#include <array>
#include <functional>

namespace Content::Sounds {
namespace {

// Equal-tempered notes, in Hz.
constexpr float A3 = 220.00F, D3 = 146.83F, D4 = 293.66F, E4 = 329.63F, G4 = 392.00F, A4 = 440.00F, C5 = 523.25F,
                D5 = 587.33F, E5 = 659.25F, G5 = 783.99F, A5 = 880.00F, C6 = 1046.50F;

/// Made once, on first use.
AudioClipPtr Cached(AudioClipPtr& slot, const std::function<AudioClipPtr()>& make) {
    // The slot is the caller's static, passed by reference so that the clip outlives this call. A
    // maker that returned null would leave it empty and be run again next time.
    if (!slot)
        slot = make();
    return slot;
}

/// A struck note: a quick attack and a ringing decay, with a quieter octave above for sparkle.
void Bell(Synth& synth, float frequency, float start, float seconds, float volume = 0.5F) {
    // The hold and the release are shares of the note's seconds that add up to the whole: a 0.25 s
    // note has a duration of 0.1 s and a release of 0.15 s.
    synth.Add({.frequency = frequency,
               .duration = seconds * 0.4F,
               .waveform = Waveform::Triangle,
               .volume = volume,
               .envelope = {.attack = 0.004F, .decay = seconds * 0.4F, .sustain = 0.25F, .release = seconds * 0.6F},
               .start = start});
    // The octave gets half the time and a quarter of the volume, so it dies away first and leaves
    // the main note ringing.
    synth.Add({.frequency = frequency * 2,
               .duration = seconds * 0.2F,
               .volume = volume * 0.25F,
               .envelope = {.attack = 0.002F, .decay = seconds * 0.2F, .sustain = 0, .release = seconds * 0.3F},
               .start = start});
}

/// A held horn note with a slow swell and a little vibrato.
void Horn(Synth& synth, float frequency, float start, float seconds, float volume = 0.45F) {
    // Unlike in Bell, the seconds are the duration alone, and attack, decay and release are fixed
    // times, so short and long notes begin and end with the same edges.
    synth.Add({.frequency = frequency,
               .duration = seconds,
               .waveform = Waveform::Square,
               .volume = volume,
               .envelope = {.attack = 0.03F, .decay = 0.1F, .sustain = 0.75F, .release = 0.08F},
               .start = start,
               .brightness = 0.35F,
               .vibratoDepth = 0.1F,
               .vibratoRate = 5.5F});
}

// Both countdown ticks come from here, at 1320 and 990 Hz, a ratio of 4 to 3. The pitch sags by 8
// percent, from 1320 to about 1214 Hz, and both use the same seed for their noise.
AudioClipPtr Tick(float frequency) {
    Synth synth(Synth::DefaultSampleRate, 11);
    synth.Add({.frequency = frequency,
               .endFrequency = frequency * 0.92F,
               .duration = 0.02F,
               .volume = 0.6F,
               .envelope = {.attack = 0.001F, .decay = 0.03F, .sustain = 0, .release = 0.04F}});
    synth.Noise(0.012F, 0.15F, 0.8F);
    return synth.Build();
}

// Seed and pitch together make one variant: the pitch scales the thud and the last noise argument
// alike. At 1.15 the thud falls from about 109 to 63 Hz.
AudioClipPtr Footstep(std::uint64_t seed, float pitch) {
    Synth synth(Synth::DefaultSampleRate, seed);
    synth.Add({.frequency = 95 * pitch,
               .endFrequency = 55 * pitch,
               .duration = 0.06F,
               .volume = 0.5F,
               .envelope = {.attack = 0.002F, .decay = 0.05F, .sustain = 0, .release = 0.06F}});
    synth.Noise(0.06F, 0.4F, 0.15F * pitch);
    return synth.Build();
}

} // namespace

AudioClipPtr TickHigh() {
    // Each sound needs a static of its own; two that shared a slot would both return whichever
    // clip was made first.
    static AudioClipPtr clip;
    return Cached(clip, [] { return Tick(1320); });
}

AudioClipPtr TickLow() {
    static AudioClipPtr clip;
    return Cached(clip, [] { return Tick(990); });
}

AudioClipPtr GameStart() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth;
        Bell(synth, C5, 0.00F, 0.25F);
        Bell(synth, E5, 0.11F, 0.25F);
        Bell(synth, G5, 0.22F, 0.25F);
        // The top note follows 0.11 s after the one before, like the others, but is louder and
        // lasts 0.65 s, so the run comes to rest on it.
        Bell(synth, C6, 0.33F, 0.65F, 0.6F);
        return synth.Build();
    });
}

AudioClipPtr HidersWin() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth;
        constexpr std::array arpeggio{G4, C5, E5, G5, E5, G5};
        // Notes start 0.1 s apart and last 0.3 s, so neighbours overlap. The sixth starts at 0.5
        // s, shortly before the chord at 0.65 s.
        for (std::size_t i = 0; i < arpeggio.size(); ++i)
            Bell(synth, arpeggio[i], 0.1F * float(i), 0.3F, 0.4F);
        // Four bells sound at once here, so each is quieter than the 0.4 of the single notes.
        for (const float note : {C5, E5, G5, C6})
            Bell(synth, note, 0.65F, 1.1F, 0.3F);
        return synth.Build();
    });
}

AudioClipPtr HuntersWin() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth;
        Horn(synth, D4, 0.00F, 0.16F);
        Horn(synth, D4, 0.20F, 0.16F);
        Horn(synth, A4, 0.40F, 0.45F);
        // From here three horns share one start and length. Their volumes of 0.4, 0.25 and 0.3 add
        // up to 0.95, where three at the default 0.45 would reach 1.35.
        Horn(synth, D5, 0.90F, 0.75F, 0.4F);
        Horn(synth, A4, 0.90F, 0.75F, 0.25F);
        Horn(synth, D3, 0.90F, 0.75F, 0.3F);
        return synth.Build();
    });
}

AudioClipPtr HuntersAppear() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth;
        Horn(synth, A4, 0.00F, 0.25F);
        Horn(synth, E4, 0.27F, 0.25F);
        Horn(synth, A4, 0.54F, 0.25F);
        Horn(synth, E4, 0.81F, 0.28F);
        // A low note under the whole call: its 1.09 s is the last note's start plus its length,
        // 0.81 + 0.28, so it has to follow when the tune changes.
        Horn(synth, A3, 0.00F, 1.09F, 0.2F);
        return synth.Build();
    });
}

std::vector<AudioClipPtr> Footsteps() {
    static std::vector<AudioClipPtr> clips;
    if (clips.empty())
        for (const auto& [seed, pitch] :
             std::array<std::pair<std::uint64_t, float>, 4>{{{21, 1.0F}, {22, 1.08F}, {23, 0.93F}, {24, 1.15F}}})
            clips.push_back(Footstep(seed, pitch));
    // The caller gets its own copy of the list, but the clips behind the pointers stay shared.
    return clips;
}

AudioClipPtr Shoot() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth(Synth::DefaultSampleRate, 31);
        synth.Add({.frequency = 700,
                   .endFrequency = 140,
                   .duration = 0.12F,
                   .volume = 0.6F,
                   .envelope = {.attack = 0.001F, .decay = 0.08F, .sustain = 0.1F, .release = 0.05F}});
        synth.Noise(0.2F, 0.45F, 0.35F);
        return synth.Build();
    });
}

AudioClipPtr Whistle() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth;
        synth.Add({.frequency = 1500,
                   .endFrequency = 2300,
                   .duration = 0.25F,
                   .volume = 0.4F,
                   .envelope = {.attack = 0.03F, .decay = 0.1F, .sustain = 0.8F, .release = 0.05F},
                   .vibratoDepth = 0.15F,
                   .vibratoRate = 9});
        // The second half picks up at 2300 Hz, where the first one ended. The first is over by
        // 0.30 s even with its release counted, which leaves a short break before 0.32 s.
        synth.Add({.frequency = 2300,
                   .endFrequency = 1400,
                   .duration = 0.3F,
                   .volume = 0.4F,
                   .envelope = {.attack = 0.03F, .decay = 0.1F, .sustain = 0.8F, .release = 0.12F},
                   .start = 0.32F,
                   .vibratoDepth = 0.2F,
                   .vibratoRate = 9});
        return synth.Build();
    });
}

AudioClipPtr PaintStart() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth(Synth::DefaultSampleRate, 41);
        synth.Noise(0.2F, 0.45F, 0.45F);
        synth.Add({.frequency = 320,
                   .endFrequency = 520,
                   .duration = 0.08F,
                   .volume = 0.2F,
                   .envelope = {.attack = 0.002F, .decay = 0.05F, .sustain = 0.2F, .release = 0.04F}});
        return synth.Build();
    });
}

AudioClipPtr PaintLoop() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        // Level noise from start to end, so the clip loops without a bump at its seam.
        Synth synth(Synth::DefaultSampleRate, 42);
        // Full sustain and edges of 1 ms keep the level even; a longer attack or release would be
        // heard as a dip on every round.
        synth.Add({.duration = 1.4F,
                   .waveform = Waveform::Noise,
                   .volume = 0.3F,
                   .envelope = {.attack = 0.001F, .decay = 0.001F, .sustain = 1, .release = 0.001F},
                   .brightness = 0.4F});
        return synth.Build();
    });
}

AudioClipPtr Death() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        Synth synth;
        synth.Add({.frequency = A5,
                   .endFrequency = 180,
                   .duration = 0.55F,
                   .waveform = Waveform::Triangle,
                   .volume = 0.5F,
                   .envelope = {.attack = 0.005F, .decay = 0.4F, .sustain = 0.3F, .release = 0.15F},
                   .vibratoDepth = 0.5F,
                   .vibratoRate = 11});
        // A short, quiet bell at the same moment gives the long slide a struck beginning.
        Bell(synth, D5, 0.0F, 0.2F, 0.2F);
        return synth.Build();
    });
}

// The first call pays for the synthesis; later ones only hand out the stored pointers. Whatever
// the slots held before is replaced.
void FillAudioManager(Vantro::Audio::AudioManager& manager) {
    manager.tickSound1 = TickHigh();
    manager.tickSound2 = TickLow();
    manager.gameStartSound = GameStart();
    manager.hidersWinSound = HidersWin();
    manager.huntersWinSound = HuntersWin();
    manager.huntersAppearSound = HuntersAppear();
}

// Characters share the clips, while the volumes belong to each component, so changing one
// character's volume leaves the others alone.
void FillCharacterSounds(Vantro::Audio::LocalAudioSource& source) {
    source.footstepClips = Footsteps();
    source.footstepVolume = 0.5F;
    source.shootClip = Shoot();
    source.paintStartClip = PaintStart();
    source.paintLoopClip = PaintLoop();
    source.paintLoopVolume = 0.6F;
    source.deathClip = Death();
    source.whistleClip = Whistle();
}

} // namespace Content::Sounds
