#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/Prelude.h"

#include <vector>

namespace Content {

/// A tiny additive synthesiser for the game's sound effects: voices with a pitch glide and an envelope, noise, and a
/// gentle low-pass, mixed into one mono buffer.
class SoundSketch {
public:
    static constexpr int SampleRate = 44100;

    enum class Wave { Sine, Triangle, Soft, Noise };

    struct Voice {
        Wave wave = Wave::Sine;
        /// Hz at the start, and at the end of the glide.
        float frequency = 440;
        float endFrequency = 0;
        float start = 0;
        float seconds = 0.2F;
        float gain = 1;
        float attack = 0.005F;
        /// Time constant of the exponential decay; 0 holds the level until the release.
        float decay = 0;
        float release = 0.02F;
        /// Depth, as a fraction of the frequency, and rate of a vibrato.
        float vibratoDepth = 0;
        float vibratoRate = 6;
    };

    explicit SoundSketch(float seconds, std::uint64_t seed = 1);

    SoundSketch& Add(const Voice& voice);
    /// Smooths everything so far: lower `cutoff` (Hz) is duller.
    SoundSketch& LowPass(float cutoff);
    /// Blends the last `seconds` into the beginning, so that the clip loops without a seam; shortens it by as much.
    SoundSketch& MakeLoop(float seconds);
    /// Scales the loudest sample to `peak` and makes the clip.
    AudioClipPtr Finish(float peak = 0.8F);

private:
    float Oscillate(Wave wave, double phase);

    std::vector<float> _samples;
    RandomGenerator _random;
};

} // namespace Content
