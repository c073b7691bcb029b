#pragma once

#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// The shape of one period of a tone.
enum class Waveform { Sine, Triangle, Square, Noise };

/// How a tone swells and fades. Times are in seconds; `sustain` is the level held, 0..1.
struct Envelope {
    float attack = 0.005F;
    float decay = 0.1F;
    float sustain = 0.6F;
    float release = 0.15F;
};

/// One voice of a made sound.
struct Tone {
    /// In hertz.
    float frequency = 440;
    /// Where the pitch has glided to when the tone is released; 0 keeps it steady.
    float endFrequency = 0;
    /// Seconds from the start to the release; the release then adds its own time.
    float duration = 0.2F;
    Waveform waveform = Waveform::Sine;
    /// 0..1.
    float volume = 0.5F;
    Envelope envelope;
    /// Seconds into the sound at which the tone begins.
    float start = 0;
    /// 0..1: below 1, a low-pass filter softens bright waveforms and noise.
    float brightness = 1;
    /// A slow wobble of the pitch: its depth in semitones and its rate in hertz.
    float vibratoDepth = 0;
    float vibratoRate = 5;
};

/// Makes short sounds from tones: chimes, chords, jingles, clicks and whooshes, so that content can build its clips in
/// code. The same tones and seed always give the same samples.
class Synth {
public:
    static constexpr int DefaultSampleRate = 44100;

    explicit Synth(int sampleRate = DefaultSampleRate, std::uint64_t seed = 1);

    /// The frequency of the note `semitones` above the A at 440 Hz; negative goes below.
    static float Note(float semitones);

    /// Adds one tone.
    Synth& Add(const Tone& tone);
    /// Adds `tone` once at each frequency, all together.
    Synth& Chord(std::span<const float> frequencies, const Tone& tone);
    /// Adds `tone` once at each frequency, one after another, `step` seconds apart from `tone.start` on.
    Synth& Sequence(std::span<const float> frequencies, float step, const Tone& tone);
    /// Adds a burst of noise; a low `brightness` makes it a soft thud or whoosh rather than a hiss.
    Synth& Noise(float duration, float volume, float brightness = 0.5F, float start = 0);

    /// Seconds from the start to the end of the last tone's release.
    float Length() const;
    /// Mixes the tones. Peaks above the limit are scaled down, never clipped.
    AudioClipPtr Build() const;

private:
    void Mix(const Tone& tone, std::uint64_t noiseSeed, std::vector<float>& samples) const;

    int _sampleRate;
    std::uint64_t _seed;
    std::vector<Tone> _tones;
};

} // namespace Engine
