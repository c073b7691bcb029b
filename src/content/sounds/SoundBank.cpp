#include "content/sounds/SoundBank.h"

#include "content/sounds/SoundSketch.h"
#include "game/audio/AudioManager.h"
#include "game/audio/LocalAudioSource.h"

#include <array>
#include <functional>

namespace Content::Sounds {
namespace {

using Wave = SoundSketch::Wave;
using Voice = SoundSketch::Voice;

// Equal-tempered notes, in Hz.
constexpr float E4 = 329.63F, G4 = 392.00F, A4 = 440.00F, C5 = 523.25F, D5 = 587.33F, E5 = 659.25F, G5 = 783.99F,
                A5 = 880.00F, C6 = 1046.50F, D4 = 293.66F, A3 = 220.00F, D3 = 146.83F;

/// Made once, on first use.
AudioClipPtr Cached(AudioClipPtr& slot, const std::function<AudioClipPtr()>& make) {
    if (!slot)
        slot = make();
    return slot;
}

/// A struck note: a quick attack and a ringing decay, with a quieter octave above for sparkle.
void Bell(SoundSketch& sketch, float frequency, float start, float seconds, float gain = 1) {
    sketch.Add({.wave = Wave::Triangle,
                .frequency = frequency,
                .start = start,
                .seconds = seconds,
                .gain = gain,
                .attack = 0.004F,
                .decay = seconds * 0.45F,
                .release = 0.05F});
    sketch.Add({.wave = Wave::Sine,
                .frequency = frequency * 2,
                .start = start,
                .seconds = seconds * 0.6F,
                .gain = gain * 0.25F,
                .attack = 0.002F,
                .decay = seconds * 0.2F,
                .release = 0.03F});
}

/// A held horn note with a slow swell and a little vibrato.
void Horn(SoundSketch& sketch, float frequency, float start, float seconds, float gain = 1) {
    sketch.Add({.wave = Wave::Soft,
                .frequency = frequency,
                .start = start,
                .seconds = seconds,
                .gain = gain,
                .attack = 0.03F,
                .decay = 0,
                .release = 0.08F,
                .vibratoDepth = 0.006F,
                .vibratoRate = 5.5F});
}

AudioClipPtr Tick(float frequency) {
    SoundSketch sketch(0.09F, 11);
    sketch.Add({.wave = Wave::Sine,
                .frequency = frequency,
                .endFrequency = frequency * 0.92F,
                .seconds = 0.09F,
                .attack = 0.001F,
                .decay = 0.018F,
                .release = 0.01F});
    sketch.Add(
        {.wave = Wave::Noise, .seconds = 0.012F, .gain = 0.25F, .attack = 0.0005F, .decay = 0.003F, .release = 0.002F});
    return sketch.LowPass(5000).Finish(0.7F);
}

AudioClipPtr Footstep(std::uint64_t seed, float pitch) {
    SoundSketch sketch(0.16F, seed);
    sketch.Add({.wave = Wave::Sine,
                .frequency = 95 * pitch,
                .endFrequency = 55 * pitch,
                .seconds = 0.14F,
                .attack = 0.002F,
                .decay = 0.03F,
                .release = 0.02F});
    sketch.Add(
        {.wave = Wave::Noise, .seconds = 0.08F, .gain = 0.6F, .attack = 0.001F, .decay = 0.015F, .release = 0.02F});
    return sketch.LowPass(900 * pitch).Finish(0.55F);
}

} // namespace

AudioClipPtr TickHigh() {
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
        SoundSketch sketch(1.0F);
        Bell(sketch, C5, 0.00F, 0.25F);
        Bell(sketch, E5, 0.11F, 0.25F);
        Bell(sketch, G5, 0.22F, 0.25F);
        Bell(sketch, C6, 0.33F, 0.65F, 1.2F);
        return sketch.LowPass(7000).Finish();
    });
}

AudioClipPtr HidersWin() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(1.8F);
        constexpr std::array arpeggio{G4, C5, E5, G5, E5, G5};
        for (std::size_t i = 0; i < arpeggio.size(); ++i)
            Bell(sketch, arpeggio[i], 0.1F * float(i), 0.3F, 0.8F);
        for (const float note : {C5, E5, G5, C6})
            Bell(sketch, note, 0.65F, 1.1F, 0.7F);
        return sketch.LowPass(7500).Finish();
    });
}

AudioClipPtr HuntersWin() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(1.7F);
        Horn(sketch, D4, 0.00F, 0.16F);
        Horn(sketch, D4, 0.20F, 0.16F);
        Horn(sketch, A4, 0.40F, 0.45F);
        Horn(sketch, D5, 0.90F, 0.75F, 0.9F);
        Horn(sketch, A4, 0.90F, 0.75F, 0.5F);
        Horn(sketch, D3, 0.90F, 0.75F, 0.6F);
        return sketch.LowPass(3200).Finish();
    });
}

AudioClipPtr HuntersAppear() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(1.1F);
        Horn(sketch, A4, 0.00F, 0.25F);
        Horn(sketch, E4, 0.27F, 0.25F);
        Horn(sketch, A4, 0.54F, 0.25F);
        Horn(sketch, E4, 0.81F, 0.28F);
        Horn(sketch, A3, 0.00F, 1.09F, 0.35F);
        return sketch.LowPass(2600).Finish(0.75F);
    });
}

std::vector<AudioClipPtr> Footsteps() {
    static std::vector<AudioClipPtr> clips;
    if (clips.empty())
        for (const auto& [seed, pitch] :
             std::array<std::pair<std::uint64_t, float>, 4>{{{21, 1.0F}, {22, 1.08F}, {23, 0.93F}, {24, 1.15F}}})
            clips.push_back(Footstep(seed, pitch));
    return clips;
}

AudioClipPtr Shoot() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(0.3F, 31);
        sketch.Add({.wave = Wave::Sine,
                    .frequency = 700,
                    .endFrequency = 140,
                    .seconds = 0.18F,
                    .attack = 0.001F,
                    .decay = 0.06F,
                    .release = 0.03F});
        sketch.Add(
            {.wave = Wave::Noise, .seconds = 0.28F, .gain = 0.5F, .attack = 0.002F, .decay = 0.07F, .release = 0.05F});
        return sketch.LowPass(2400).Finish();
    });
}

AudioClipPtr Whistle() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(0.75F);
        sketch.Add({.frequency = 1500,
                    .endFrequency = 2300,
                    .seconds = 0.28F,
                    .attack = 0.03F,
                    .release = 0.05F,
                    .vibratoDepth = 0.01F,
                    .vibratoRate = 9});
        sketch.Add({.frequency = 2300,
                    .endFrequency = 1400,
                    .start = 0.32F,
                    .seconds = 0.4F,
                    .attack = 0.03F,
                    .release = 0.12F,
                    .vibratoDepth = 0.012F,
                    .vibratoRate = 9});
        return sketch.Finish(0.6F);
    });
}

AudioClipPtr PaintStart() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(0.3F, 41);
        sketch.Add({.wave = Wave::Noise, .seconds = 0.3F, .attack = 0.01F, .decay = 0.12F, .release = 0.08F});
        sketch.Add({.frequency = 320,
                    .endFrequency = 520,
                    .seconds = 0.12F,
                    .gain = 0.4F,
                    .attack = 0.002F,
                    .decay = 0.04F,
                    .release = 0.03F});
        return sketch.LowPass(3500).Finish(0.5F);
    });
}

AudioClipPtr PaintLoop() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(1.4F, 42);
        sketch.Add({.wave = Wave::Noise, .seconds = 1.4F, .attack = 0, .release = 0, .vibratoDepth = 0});
        return sketch.LowPass(2200).MakeLoop(0.4F).Finish(0.35F);
    });
}

AudioClipPtr Death() {
    static AudioClipPtr clip;
    return Cached(clip, [] {
        SoundSketch sketch(0.8F);
        sketch.Add({.wave = Wave::Triangle,
                    .frequency = A5,
                    .endFrequency = 180,
                    .seconds = 0.7F,
                    .attack = 0.005F,
                    .decay = 0.35F,
                    .release = 0.1F,
                    .vibratoDepth = 0.04F,
                    .vibratoRate = 11});
        Bell(sketch, D5, 0.0F, 0.2F, 0.4F);
        return sketch.LowPass(4000).Finish(0.7F);
    });
}

void FillAudioManager(Vantro::Audio::AudioManager& manager) {
    manager.tickSound1 = TickHigh();
    manager.tickSound2 = TickLow();
    manager.gameStartSound = GameStart();
    manager.hidersWinSound = HidersWin();
    manager.huntersWinSound = HuntersWin();
    manager.huntersAppearSound = HuntersAppear();
}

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
